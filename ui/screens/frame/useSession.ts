// The React side of the session: a thin adapter. Components read the session's state through
// useSyncExternalStore; the page's own events (hiding, leaving, going back and forward) are
// passed to the session here, since they belong to the page and not to the session.
import { useEffect, useRef, useSyncExternalStore } from 'react';
import type { EtatSession, Session } from '../../session';
import { HistoriqueNavigation } from './historiqueNavigation';

export function useEtatSession(session: Session): EtatSession {
  return useSyncExternalStore(session.abonner, session.etat, session.etat);
}

/** Starts the session and ties it to the page for as long as the frame is shown. */
export function usePageSession(session: Session, etat: EtatSession): void {
  useEffect(() => session.demarrer(), [session]);

  // Immediate save when the page is hidden or goes away; a failed store write holds a reload back.
  useEffect(() => {
    const surVisibilite = () => {
      if (document.visibilityState === 'hidden') session.sauverMaintenant();
    };
    const surQuitter = () => session.sauverMaintenant();
    const avantDechargement = (e: BeforeUnloadEvent) => {
      session.sauverMaintenant();
      if (session.doitRetenirDechargement()) {
        e.preventDefault();
        e.returnValue = '';
      }
    };
    document.addEventListener('visibilitychange', surVisibilite);
    window.addEventListener('pagehide', surQuitter);
    window.addEventListener('beforeunload', avantDechargement);
    return () => {
      document.removeEventListener('visibilitychange', surVisibilite);
      window.removeEventListener('pagehide', surQuitter);
      window.removeEventListener('beforeunload', avantDechargement);
    };
  }, [session]);

  // Navigation history: (screen, active index) pairs, like pages of a web site.
  const { ecran, actif } = etat;
  const navigation = useRef<HistoriqueNavigation | null>(null);
  useEffect(() => {
    const nav = new HistoriqueNavigation();
    navigation.current = nav;
    return nav.installer((p) => session.naviguer(p.ecran, p.actif));
  }, [session]);
  useEffect(() => {
    navigation.current?.suivre({ ecran, actif });
  }, [ecran, actif]);
}
