// View state of the synthesis that must survive switching tabs but not the case-file screen:
// the simulation lines and the chart window. The frame's view-state setters live exactly as long
// as the case-file screen, so one of them keys this state; it goes away with the screen.
import { useCallback, useState } from 'react';
import type { LigneSimulation, Plage } from '../../charts/fenetre';

export interface EtatVueSynthese {
  simulation: LigneSimulation[];
  /** Chart window; null until the person moves it (the default window then applies). */
  fenetre: Plage | null;
}

const INITIAL: EtatVueSynthese = { simulation: [], fenetre: null };
const etats = new WeakMap<object, EtatVueSynthese>();

export function useEtatSynthese(cle: object): [EtatVueSynthese, (f: (e: EtatVueSynthese) => EtatVueSynthese) => void] {
  const [etat, setEtat] = useState<EtatVueSynthese>(() => etats.get(cle) ?? INITIAL);
  const maj = useCallback(
    (f: (e: EtatVueSynthese) => EtatVueSynthese) =>
      setEtat((e) => {
        const n = f(e);
        etats.set(cle, n);
        return n;
      }),
    [cle],
  );
  return [etat, maj];
}
