// The printed presentation card: a complete one-page HTML document, in French whatever the
// interface language, with the shared fields that hold a value, the contacts put on the card,
// and the header and footer of the brand. Everything the person typed goes in as text only.
import {
  CHAMPS_CARTE, GROUPES_CARTE, coordonneesContact, estPartage, languesContact, suffixeLibelle, valeurChampCarte,
  type Contact, type GroupeCarte, type Profil, type ReglagesCarte,
} from '../../model';
import { LANGUES, dateLongueFrancaise, enFrancais, type CleTraduction } from '../../i18n';
import { marque, nomMarque } from '../../brand/marques';
import { echapperHtml as e } from '../../printing/echapper';
import logoJauge from '../../../assets/logo-jauge.svg?raw';
import logoDemiCadran from '../../../assets/logo-demi-cadran.svg?raw';
import icone from '../../../assets/icon.svg?raw';

const LOGOS: Record<typeof marque.logo, string> = { jauge: logoJauge, 'demi-cadran': logoDemiCadran, icone };

const CODES_LANGUES = LANGUES.map((l) => l.code as string);
const nomFr = (code: string) => LANGUES.find((l) => l.code === code)?.nomFr ?? code;

export interface DocumentCarte {
  balisage: string;
  nomFichier: string;
}

// texte-donnee: the style sheet of the printed card (rules, not words a person reads).
const STYLE = `
*{box-sizing:border-box}
html,body{margin:0;background:#fff}
body{max-width:794px;padding:34px 40px;color:#1d1d20;font:13px/1.45 -apple-system,"Segoe UI",system-ui,"Helvetica Neue",Arial,sans-serif}
.entete{display:flex;align-items:center;gap:14px;padding-bottom:14px;border-bottom:2px solid #0071e3}
.entete img{width:54px;height:auto;display:block}
.marque{flex:1}
.marque b{display:block;font-size:20px;font-weight:700;line-height:1.2}
.marque span{display:block;font-size:11px;color:#6e6e73}
.date{font-size:12px;color:#3a3a3f;white-space:nowrap}
.dest{margin:18px 0 0}
.section{margin-top:22px;break-inside:avoid}
.section h2{margin:0 0 8px;font-size:11px;font-weight:700;letter-spacing:.12em;color:#0071e3;text-transform:none}
table{width:100%;border-collapse:collapse}
th,td{padding:6px 0;border-bottom:1px solid #e5e5ea;vertical-align:top;text-align:left;overflow-wrap:anywhere}
th{width:38%;font-weight:400;color:#6e6e73;padding-right:12px}
td{font-weight:700}
.langues{margin-top:2px;font-size:11px;font-weight:400;color:#6e6e73}
.texte{padding:10px 12px;background:#f2f2f5;border-radius:8px;white-space:pre-wrap;overflow-wrap:anywhere}
.vide{margin-top:26px;color:#8e8e93}
.pied{display:flex;justify-content:space-between;gap:16px;margin-top:30px;padding-top:10px;border-top:1px solid #d2d2d7;font-size:10px;color:#6e6e73}
.pied b{color:#0071e3;white-space:nowrap}
`;

const fr = (cle: string, valeurs?: Record<string, string>) => enFrancais(cle as CleTraduction, valeurs);

function rangee(libelle: string, valeur: string, suite = ''): string {
  return `<tr><th>${e(libelle)}</th><td>${e(valeur)}${suite}</td></tr>`;
}

function sectionTableau(titre: string, rangees: string[]): string {
  return `<section class="section"><h2>${e(titre)}</h2><table>${rangees.join('')}</table></section>`;
}

/** The sections of the four groups, in order, with the shared fields that hold a value. */
function sectionsChamps(profil: Profil, partage: Record<string, boolean>): string[] {
  const sections: string[] = [];
  for (const groupe of GROUPES_CARTE) {
    const champs = CHAMPS_CARTE.filter(
      (c) => c.groupe === groupe && estPartage(partage, c.cle) && valeurChampCarte(profil, c).trim() !== '',
    );
    if (champs.length === 0) continue;
    const libelle = (c: (typeof champs)[number]) => fr(`carte.lbl_${suffixeLibelle(c.cle, profil)}`);
    if (groupe === 'desc') {
      for (const c of champs) {
        sections.push(
          `<section class="section"><h2>${e(libelle(c).toLocaleUpperCase('fr-FR'))}</h2>`
            + `<div class="texte">${e(valeurChampCarte(profil, c))}</div></section>`,
        );
      }
    } else {
      const titre = fr(`carte.imp.grp_${groupe as Exclude<GroupeCarte, 'desc'>}`);
      sections.push(sectionTableau(titre, champs.map((c) => rangee(libelle(c), valeurChampCarte(profil, c)))));
    }
  }
  return sections;
}

const rempli = (v: unknown) => typeof v === 'string' && v.trim() !== '';

/** The contacts put on the card that hold at least a name, a phone or an e-mail. */
export function contactsImprimes(contacts: readonly Contact[] | undefined): Contact[] {
  return (contacts ?? []).filter(
    (c) => c.inclure === true && (rempli(c.prenom) || rempli(c.nom) || rempli(c.tel) || rempli(c.email)),
  );
}

function sectionContacts(contacts: readonly Contact[] | undefined): string | null {
  const imprimes = contactsImprimes(contacts);
  if (imprimes.length === 0) return null;
  const rangees = imprimes.map((c) => {
    const type = rempli(c.type) ? (c.type as string) : fr('carte.imp.contactParDefaut');
    const langues = languesContact(c, CODES_LANGUES);
    const noms = [nomFr('fr'), ...langues.map((l) => nomFr(l))];
    const suite = langues.length > 0 ? `<div class="langues">${e(fr('carte.imp.langues') + noms.join(', '))}</div>` : '';
    return rangee(type, coordonneesContact(c), suite);
  });
  return sectionTableau(fr('carte.imp.contacts'), rangees);
}

/** The whole printable card and the name of its PDF file. */
export function construireDocumentCarte(profil: Profil, reglages: ReglagesCarte, aujourdhui: Date): DocumentCarte {
  const partage = reglages?.partage ?? {};
  const dest = typeof reglages?.dest === 'string' ? reglages.dest.trim() : '';
  const sections = sectionsChamps(profil, partage);
  const contacts = sectionContacts(profil.contacts);
  if (contacts) sections.push(contacts);
  const logo = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(LOGOS[marque.logo])}`;
  const corps = [
    '<header class="entete">',
    `<img src="${logo}" alt="">`,
    `<div class="marque"><b>${e(nomMarque())}</b><span>${e(fr('carte.imp.sousTitre'))}</span></div>`,
    `<div class="date">${e(fr('carte.imp.le', { date: dateLongueFrancaise(aujourdhui) }))}</div>`,
    '</header>',
    dest ? `<p class="dest"><b>${e(fr('carte.imp.destinataire'))}</b> ${e(dest)}</p>` : '',
    sections.length > 0 ? sections.join('') : `<p class="vide">${e(fr('carte.imp.aucuneInfo'))}</p>`,
    `<footer class="pied"><span>${e(fr('carte.imp.pied'))}</span><b>${e(marque.domaine)}</b></footer>`,
  ].join('');
  const balisage = '<!DOCTYPE html><html lang="fr"><head><meta charset="utf-8">'
    + `<title>${e(fr('carte.imp.titreDocument'))}</title><style>${STYLE}</style></head>`
    + `<body>${corps}</body></html>`;
  return { balisage, nomFichier: fr('carte.imp.nomFichier') };
}
