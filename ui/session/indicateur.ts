// The save pill's timing, apart from any screen so it is tested with a fake clock.

/** `echec`: the last save cycle could not write to the local store (full or unreadable);
 *  the pill says so until a later save succeeds, instead of claiming the change is kept. */
export type EtatSauvegarde = 'idle' | 'saving' | 'saved' | 'echec';

export const DELAI_SAUVE_MS = 700;
export const DELAI_RETOUR_MS = 1400;

export interface Minuterie {
  poser: (f: () => void, ms: number) => unknown;
  annuler: (id: unknown) => void;
}

export const MINUTERIE_PAGE: Minuterie = {
  poser: (f, ms) => setTimeout(f, ms),
  annuler: (id) => clearTimeout(id as ReturnType<typeof setTimeout>),
};

/**
 * The indicator's timing:
 * "saving" at each change, "saved" 700 ms after the last one (with a tick that replays its
 * sparkle), back to "idle" 1400 ms later. A failed write shows "echec" at once and stays.
 * With `commis` (the store's medium writes to disk later), "saved" also waits for the commit
 * of the change's writes, and a refused commit shows "echec".
 */
export function creerIndicateur(
  surEtat: (e: EtatSauvegarde) => void,
  surTick: () => void,
  minuterie: Minuterie = MINUTERIE_PAGE,
): { signaler: (reussi?: boolean, commis?: Promise<boolean>) => void; arreter: () => void } {
  let versSauve: unknown;
  let versRepos: unknown;
  // Each change starts a new generation: a commit answer of an older one is ignored.
  let generation = 0;
  const arreter = () => {
    generation++;
    minuterie.annuler(versSauve);
    minuterie.annuler(versRepos);
  };
  const signaler = (reussi = true, commis?: Promise<boolean>) => {
    arreter();
    const g = generation;
    if (!reussi) {
      surEtat('echec');
      return;
    }
    surEtat('saving');
    let delaiEcoule = false;
    // Without a commit to wait for, the write itself was the save.
    let issue: boolean | null = commis ? null : true;
    const conclure = () => {
      if (g !== generation || !delaiEcoule || issue === null) return;
      if (!issue) {
        surEtat('echec');
        return;
      }
      surEtat('saved');
      surTick();
      versRepos = minuterie.poser(() => surEtat('idle'), DELAI_RETOUR_MS);
    };
    void commis?.then(
      (ok) => {
        issue = ok;
        conclure();
      },
      () => {
        issue = false;
        conclure();
      },
    );
    versSauve = minuterie.poser(() => {
      delaiEcoule = true;
      conclure();
    }, DELAI_SAUVE_MS);
  };
  return { signaler, arreter };
}
