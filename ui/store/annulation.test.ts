import type { Dossier } from '../model';
import { dossierRealiste } from '../../tests/support/fixtures';
import { HistoriqueAnnulation, appliquerEtat, demarrerHistorique, enregistrerPas } from './annulation';

// A hand-driven clock: the test says when time passes.
function horloge() {
  let maintenant = 0;
  let prochain = 1;
  const taches = new Map<number, { quand: number; fn: () => void }>();
  return {
    planifier: (fn: () => void, ms: number) => {
      const id = prochain++;
      taches.set(id, { quand: maintenant + ms, fn });
      return id;
    },
    annulerPlanification: (id: unknown) => void taches.delete(id as number),
    avancer(ms: number) {
      maintenant += ms;
      for (const [id, t] of [...taches]) {
        if (t.quand <= maintenant) {
          taches.delete(id);
          t.fn();
        }
      }
    },
  };
}

const d0 = dossierRealiste(2, 3);
const version = (n: number) => ({ ...d0, revision: n, libelle: `v${n}` }) as Dossier;

function machine() {
  const h = horloge();
  const hist = new HistoriqueAnnulation({ planifier: h.planifier, annulerPlanification: h.annulerPlanification });
  hist.demarrer(version(0));
  return { h, hist, id: d0.id! };
}

describe('undo history', () => {
  it('records 600 ms after the last change; a burst is one step', () => {
    const { h, hist, id } = machine();
    hist.surChangement(version(1));
    h.avancer(300);
    hist.surChangement(version(2));
    h.avancer(599);
    expect(hist.historique(id)?.passe).toHaveLength(0);
    h.avancer(1);
    expect(hist.historique(id)?.passe).toEqual([JSON.stringify(version(0))]);
    expect(hist.historique(id)?.present).toBe(JSON.stringify(version(2)));
  });

  it('keeps 40 past states: after 41 changes the start is gone', () => {
    const { h, hist, id } = machine();
    for (let i = 1; i <= 41; i++) {
      hist.surChangement(version(i));
      h.avancer(600);
    }
    const passe = hist.historique(id)!.passe;
    expect(passe).toHaveLength(40);
    expect(passe[0]).toBe(JSON.stringify(version(1)));
  });

  it('undo, redo to the same text, and a new change empties the future', () => {
    const { h, hist, id } = machine();
    hist.surChangement(version(1));
    h.avancer(600);
    expect(hist.peutRetablir(id)).toBe(false);
    expect(hist.annuler(id)).toBe(JSON.stringify(version(0)));
    hist.surChangement(version(0)); // the change caused by applying: records nothing
    h.avancer(600);
    expect(hist.historique(id)?.passe).toHaveLength(0);
    expect(hist.retablir(id)).toBe(JSON.stringify(version(1)));
    hist.surChangement(version(1));
    h.avancer(600);
    expect(hist.annuler(id)).toBe(JSON.stringify(version(0)));
    hist.surChangement(version(0));
    hist.surChangement(version(5));
    h.avancer(600);
    expect(hist.peutRetablir(id)).toBe(false);
    expect(hist.historique(id)?.present).toBe(JSON.stringify(version(5)));
  });

  it('an undo within 600 ms of a change undoes that change and can be redone', () => {
    const { h, hist, id } = machine();
    hist.surChangement(version(1));
    h.avancer(600);
    hist.surChangement(version(2));
    h.avancer(100);
    expect(hist.peutAnnuler(id)).toBe(true);
    expect(hist.annuler(id)).toBe(JSON.stringify(version(1)));
    hist.surChangement(version(1));
    h.avancer(1000);
    expect(hist.retablir(id)).toBe(JSON.stringify(version(2)));
  });

  it('nothing for demos, missing ids or an unstarted history', () => {
    const { h, hist } = machine();
    hist.surChangement({ ...version(1), demo: true } as Dossier);
    hist.surChangement({ ...version(1), id: 'autre' } as Dossier);
    h.avancer(600);
    expect(hist.historique('autre')).toBeUndefined();
    expect(hist.peutAnnuler(undefined)).toBe(false);
    expect(hist.annuler('autre')).toBeNull();
  });

  it('recording the same text as present changes nothing', () => {
    const h = demarrerHistorique('x');
    expect(enregistrerPas(h, 'x')).toBe(h);
  });
});

describe('applying a state', () => {
  it('keeps the list entry id, takes the state label or keeps the current one', () => {
    const liste = [version(1), { ...version(2), id: 'b' } as Dossier];
    const avecLibelle = appliquerEtat(liste, d0.id!, JSON.stringify({ ...version(0), id: 'zzz' }))!;
    expect(avecLibelle[0]).toMatchObject({ id: d0.id, libelle: 'v0', demo: false });
    const sansLibelle = appliquerEtat(liste, d0.id!, JSON.stringify({ ...version(0), libelle: '' }))!;
    expect(sansLibelle[0].libelle).toBe('v1');
    expect(sansLibelle[1]).toBe(liste[1]);
  });

  it('text that is not JSON changes nothing and leaves no one-shot flag behind', () => {
    const { h, hist, id } = machine();
    hist.surChangement(version(1));
    h.avancer(600);
    hist.annuler(id); // sets the one-shot flag
    expect(hist.appliquer([version(1)], id, '{nope')).toBeNull();
    hist.surChangement(version(3));
    h.avancer(600);
    expect(hist.historique(id)?.present).toBe(JSON.stringify(version(3)));
  });
});
