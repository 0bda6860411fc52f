// Rows of the yearly reference table shown in the resources tab, newest year first.
import { PASS_SMIC, formatArgent, formatNombreFr } from '../../model';

export interface LigneRepere {
  annee: number;
  pass: string;
  pass15: string;
  smicMois: string;
  smicHeure: string;
}

export function lignesReperes(): LigneRepere[] {
  return [...PASS_SMIC]
    .sort((a, b) => b.annee - a.annee)
    .map((r) => ({
      annee: r.annee,
      pass: formatArgent(r.pass),
      pass15: formatArgent(Math.round(r.pass * 1.5)),
      smicMois: `${formatNombreFr(r.smicMensuel, 2, 2)} €`,
      smicHeure: `${formatNombreFr(r.smicHoraire, 2, 2)} €`,
    }));
}
