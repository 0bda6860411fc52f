// The month balance: what came in, the counted expenses, and what is left to live on.
// Used by "Mon net" and by the dashboard's budget card, so both always agree.
import { budgetDuMois, moisNet, parseNombre, rsaDeAnnee, type Dossier } from '../../model';

export interface BilanMois {
  ressources: number;
  chargesComptees: number;
  resteAVivre: number;
  parJour: number;
  tailleFoyer: number;
  parJourParPersonne: number;
  seuilRSA: number;
  sousPlancherRSA: boolean;
}

export function tailleDuFoyer(valeur: unknown): number {
  const n = parseNombre(valeur);
  return Number.isFinite(n) ? Math.max(1, n) : 1;
}

export function bilanDuMois(d: Dossier, annee: number, mois: number, maintenant: Date = new Date()): BilanMois {
  const ressources = moisNet(d.journal, d.profil, annee, mois, maintenant).moisNet;
  const chargesComptees = budgetDuMois(d, annee, mois)
    .filter((l) => l.compte)
    .reduce((s, l) => s + l.montant, 0);
  const resteAVivre = ressources - chargesComptees;
  const tailleFoyer = tailleDuFoyer(d.profil?.tailleFoyer);
  const seuilRSA = rsaDeAnnee(annee);
  return {
    ressources,
    chargesComptees,
    resteAVivre,
    parJour: resteAVivre / 30,
    tailleFoyer,
    parJourParPersonne: resteAVivre / tailleFoyer / 30,
    seuilRSA,
    sousPlancherRSA: resteAVivre < seuilRSA,
  };
}
