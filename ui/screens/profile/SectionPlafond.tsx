import { useState } from 'react';
import {
  ajouterLigneHistorique, anneeDuPlafond, anneePlafondPerimee, formatArgent, historiqueRecentDAbord, modifierA,
  parseNombre, plafondsParPeriode, rangerAnnee, retirerA, saisirPlafond, texteNombreFr, type LignePlafond, type Profil,
} from '../../model';
import { t } from '../../i18n';
import { texte } from '../../i18n/texte';
import { Dialogue } from '../common/Dialogue';
import { alerte, confirmer } from '../common/messages';
import { Champ, ChampSaisi, ChampTexte } from './Champs';
import { EstimateurPlafond } from './Estimateurs';
import { Section } from './Section';
import type { ModifierProfil } from './types';

const vide = (v: unknown) => String(v ?? '').trim() === '';
const argentOuTiret = (v: unknown) => (vide(v) || !Number.isFinite(parseNombre(v)) ? '—' : formatArgent(parseNombre(v)));
const formeMontant = (v: string) => (v.trim() === '' ? '' : texteNombreFr(v));

/**
 * The year roll-over to the current year, with its questions: already up to date says so;
 * otherwise the ceiling is filed in the history once the user confirms.
 */
export async function rangerAvecConfirmation(profil: Profil, setProfil: ModifierProfil, maintenant: Date = new Date()): Promise<void> {
  const vers = maintenant.getFullYear();
  const depuis = anneeDuPlafond(profil, maintenant);
  if (vers === depuis) {
    await alerte(texte('prof.dejaAJour', { annee: vers }));
    return;
  }
  const oui = await confirmer({
    titre: texte('prof.rangerTitre'),
    message: texte('prof.rangerQ', { vers, depuis, smc: argentOuTiret(profil.smc) }),
    oui: texte('prof.rangerOk', { vers }),
    non: texte('commun.annuler'),
  });
  if (oui) setProfil((p) => rangerAnnee(p, vers, maintenant));
}

function Historique({ profil, setProfil }: { profil: Profil; setProfil: ModifierProfil }) {
  const [edition, setEdition] = useState(false);
  const [avertir, setAvertir] = useState(false);
  const lignes = (profil.plafonds ?? []) as LignePlafond[];
  const modifier = (i: number, modif: Partial<LignePlafond>) => setProfil((p) => ({ ...p, plafonds: modifierA(p.plafonds, i, modif) }));
  return (
    <div className="prf-historique">
      <div className="prf-historique-tete">
        <b>{t('prof.anneesPrecedentes')}</b> <span className="indice">{t('prof.anneesPrecHint')}</span>
        <button type="button" className="bouton" onClick={() => (edition ? setEdition(false) : setAvertir(true))}>
          {edition ? t('prof.terminer') : t('prof.modifier')}
        </button>
      </div>
      <p className="indice">{t('prof.histAuto')}</p>
      {!edition && (lignes.length === 0 ? <p className="indice">{t('prof.aucuneAnnee')}</p> : (
        <ul className="prf-historique-lignes">
          {historiqueRecentDAbord(profil).map((l, i) => (
            <li key={i}>
              <b>{String(l.annee ?? '')}</b>
              <span>{t('prof.lblPlafond')} <b className="chiffres">{argentOuTiret(l.smc)}</b></span>
              <span>SAMB <b className="chiffres">{argentOuTiret(l.smab)}</b></span>
            </li>
          ))}
        </ul>
      ))}
      {edition && (
        <div className="prf-historique-edition">
          {lignes.map((l, i) => (
            <div className="prf-ligne-hist" key={i}>
              <Champ etiquette={t('prof.fldAnneeHist')}>
                <ChampSaisi inputMode="numeric" placeholder="2025" valeur={l.annee == null ? '' : String(l.annee)}
                  onSaisie={(v) => {
                    const n = Number(v);
                    if (v.trim() !== '' && Number.isInteger(n)) modifier(i, { annee: n });
                  }} />
              </Champ>
              <Champ etiquette={t('prof.fldPlafondHist')}>
                <ChampTexte inputMode="decimal" valeur={String(l.smc ?? '')} onSaisie={(v) => modifier(i, { smc: v })} forme={formeMontant} />
              </Champ>
              <Champ etiquette={t('prof.fldSambHist')}>
                <ChampTexte inputMode="decimal" valeur={String(l.smab ?? '')} onSaisie={(v) => modifier(i, { smab: v })} forme={formeMontant} />
              </Champ>
              <button type="button" className="prf-croix" aria-label={t('prof.retirerAnnee')} title={t('prof.retirerAnnee')}
                onClick={() => setProfil((p) => ({ ...p, plafonds: retirerA(p.plafonds, i) }))}>×</button>
            </div>
          ))}
          <button type="button" className="bouton" onClick={() => setProfil((p) => ajouterLigneHistorique(p))}>{t('prof.ajouterAnnee')}</button>
        </div>
      )}
      {avertir && (
        <Dialogue etiquette={t('prof2.warnHistTitre')} onFermer={() => setAvertir(false)} largeur={480} alerte>
          <h2>{t('prof2.warnHistTitre')}</h2>
          <p>{t('prof2.warnHistP1')}</p>
          <p>{t('prof2.warnHistP2')}</p>
          <div className="dialogue-actions">
            <button type="button" className="bouton" onClick={() => setAvertir(false)}>{t('commun.annuler')}</button>
            <button type="button" className="bouton bouton-primaire" onClick={() => {
              setAvertir(false);
              setEdition(true);
            }}>{t('prof2.warnHistOk')}</button>
          </div>
        </Dialogue>
      )}
    </div>
  );
}

/** "Mon plafond (SMC)": the ceiling of the year, its estimate, the year roll-over and the history. */
export function SectionPlafond(props: { profil: Profil; setProfil: ModifierProfil; toast: (m: string) => void }) {
  const { profil, setProfil } = props;
  const cal = new Date().getFullYear();
  const parPeriode = plafondsParPeriode(profil);
  const perimee = anneePlafondPerimee(profil);
  const anneeTexte = Number(profil.annee);
  const enRetard = !(anneeTexte >= cal);
  const ranger = () => void rangerAvecConfirmation(profil, setProfil);
  return (
    <Section titre={t('prof.scPlafond')} resume={vide(profil.smc) ? t('prof.nonRenseigneM') : argentOuTiret(profil.smc)}>
      <p>{t('prof.plafondIntro')}</p>
      {perimee !== null && (
        <div className="prf-ambre" role="status">
          <span>{t('prof.plafondMajWarn', { annee: perimee, cal })}</span>
          <button type="button" className="bouton" onClick={ranger}>{t('prof.mettreAJour')}</button>
        </div>
      )}
      {parPeriode && (
        <p className="prf-note-bleue"><b>{t('prof.multiPlafondNoteT')}</b> {t('prof.multiPlafondNote')}</p>
      )}
      <div className="prf-grille">
        <Champ etiquette={t('prof.fldPlafondSMC')}>
          <ChampTexte inputMode="decimal" disabled={parPeriode} valeur={String(profil.smc ?? '')}
            onSaisie={(v) => setProfil((p) => saisirPlafond(p, v))}
            forme={formeMontant} />
        </Champ>
        <Champ etiquette={t('prof.fldAnneePlafond')}>
          <ChampSaisi inputMode="numeric" valeur={profil.annee == null ? '' : String(profil.annee)}
            onSaisie={(v) => {
              const n = Number(v);
              if (v.trim() === '') setProfil((p) => ({ ...p, annee: cal }));
              else if (Number.isInteger(n)) setProfil((p) => ({ ...p, annee: n }));
            }} />
        </Champ>
      </div>
      {profil.smcEstime === true && !vide(profil.smc) && (
        <p className="prf-estime"><span className="prf-badge">{t('prof.badgeEstime')}</span> {t('prof.estimeNote')}</p>
      )}
      <EstimateurPlafond profil={profil} setProfil={setProfil} desactive={parPeriode} toast={props.toast} />
      <button type="button" className="bouton prf-grand-bouton" onClick={ranger}>
        {enRetard
          ? t('prof.btnNouvelleAnnee', { annee: anneeTexte > 0 ? anneeTexte : t('prof.actuel'), cal })
          : t('prof.btnAJour', { cal })}
      </button>
      <p className="indice">{enRetard ? t('prof.histNote1') : t('prof.histNote2')}</p>
      <Historique profil={profil} setProfil={setProfil} />
    </Section>
  );
}
