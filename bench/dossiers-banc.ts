// The case files the start-up benchmarks store: real (non-demo) ones made from the
// demonstration templates, with their journals, and the durable local space file holding them
// as a reinstall finds it.
import type { Dossier } from '../ui/model';
import { construireDemo } from '../ui/model/demo';

export function dossiersDeBanc(n: number): Dossier[] {
  return Array.from({ length: n }, (_, i) => {
    const d = construireDemo(i % 15);
    return { ...d, id: `d_bench${i}`, libelle: `Banc ${i}`, demo: false, demoIndex: undefined };
  });
}

/** The durable space file's content: the `n` case files and their tray index (none when empty). */
export function espaceDurable(n: number): string {
  const contenu: Record<string, string> = {};
  const dossiers = dossiersDeBanc(n);
  for (const d of dossiers) contenu[`orvane:dossier:${d.id}`] = JSON.stringify(d);
  const ids = dossiers.map((d) => d.id);
  if (n > 0) contenu['orvane:bac'] = JSON.stringify({ schemaBac: 1, ids, actifId: ids[0] });
  return JSON.stringify(contenu);
}
