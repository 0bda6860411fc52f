// Identifiers of case files and of the records inside them. Time first, so
// ids sort roughly by creation; random characters keep two ids made in the
// same millisecond apart.

let compteurDossiers = 0;

/** `n` random base-36 characters. */
function aleatoire36(n: number): string {
  let texte = '';
  while (texte.length < n) texte += Math.random().toString(36).slice(2);
  return texte.slice(0, n);
}

export function nouvelIdDossier(maintenant: Date = new Date()): string {
  const compteur = (compteurDossiers++).toString(36);
  return `d_${maintenant.getTime().toString(36)}_${compteur}${aleatoire36(4)}`;
}

export function nouvelIdDocument(maintenant: Date = new Date()): string {
  return `doc_${maintenant.getTime().toString(36)}${aleatoire36(4)}`;
}

export function nouvelIdEcriture(maintenant: Date = new Date()): string {
  return `${maintenant.getTime()}-${aleatoire36(4)}`;
}

export function nouvelIdTropPercu(maintenant: Date = new Date()): string {
  return `tp${maintenant.getTime()}`;
}

export function nouvelIdNote(maintenant: Date = new Date()): string {
  return `sn${maintenant.getTime()}`;
}

export function nouvelIdRdv(maintenant: Date = new Date()): string {
  return `rdv${maintenant.getTime()}`;
}

export function nouvelIdPeriode(maintenant: Date = new Date()): string {
  return `p${maintenant.getTime()}`;
}
