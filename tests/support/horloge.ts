// A clock that only moves when told, so timings (the save pill, the undo step's 600 ms, the
// snapshots' five minutes) are checked exactly and without waiting.
import type { Minuterie } from '../../ui/session';

export interface HorlogeFactice {
  minuterie: Minuterie;
  /** The current time as a date (starts at `debut`). */
  maintenant: () => Date;
  /** Moves the time on, running every timer due on the way, in order. */
  avancer: (ms: number) => void;
  /** Timers waiting. */
  enAttente: () => number;
}

export function creerHorloge(debut = Date.UTC(2026, 2, 5, 12, 0, 0)): HorlogeFactice {
  let maintenant = debut;
  let prochainId = 0;
  const attentes = new Map<number, { a: number; f: () => void }>();
  const minuterie: Minuterie = {
    poser: (f, ms) => {
      attentes.set(++prochainId, { a: maintenant + ms, f });
      return prochainId;
    },
    annuler: (id) => void attentes.delete(id as number),
  };
  const avancer = (ms: number) => {
    const fin = maintenant + ms;
    for (;;) {
      const dues = [...attentes.entries()].filter(([, w]) => w.a <= fin).sort((x, y) => x[1].a - y[1].a);
      if (dues.length === 0) break;
      const [id, w] = dues[0];
      attentes.delete(id);
      maintenant = w.a;
      w.f();
    }
    maintenant = fin;
  };
  return { minuterie, maintenant: () => new Date(maintenant), avancer, enAttente: () => attentes.size };
}
