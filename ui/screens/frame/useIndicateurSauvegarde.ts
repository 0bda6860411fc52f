import { useCallback, useEffect, useRef, useState } from 'react';

export type EtatSauvegarde = 'idle' | 'saving' | 'saved';

export const DELAI_SAUVE_MS = 700;
export const DELAI_RETOUR_MS = 1400;

/**
 * The save indicator: "saving" at each change, "saved" 700 ms after the last one (with a tick
 * that replays its sparkle), back to "idle" 1400 ms later.
 */
export function useIndicateurSauvegarde(): { etat: EtatSauvegarde; tick: number; signaler: () => void } {
  const [etat, setEtat] = useState<EtatSauvegarde>('idle');
  const [tick, setTick] = useState(0);
  const versSauve = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const versRepos = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const signaler = useCallback(() => {
    setEtat('saving');
    clearTimeout(versSauve.current);
    versSauve.current = setTimeout(() => {
      setEtat('saved');
      setTick((n) => n + 1);
      clearTimeout(versRepos.current);
      versRepos.current = setTimeout(() => setEtat('idle'), DELAI_RETOUR_MS);
    }, DELAI_SAUVE_MS);
  }, []);
  useEffect(
    () => () => {
      clearTimeout(versSauve.current);
      clearTimeout(versRepos.current);
    },
    [],
  );
  return { etat, tick, signaler };
}
