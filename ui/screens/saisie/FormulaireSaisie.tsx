import { useEffect, useMemo, useState } from 'react';
import {
  REGIMES, SOURCES_PAR_CLE, SOURCE_AUTRE, espacesReduits, formatArgent, parseNombre, pourcentageAbattement,
  sourceComptee, texteNombreFr, type Dossier,
} from '../../model';
import { nomRegime, nomsDesMois, t, useLangue, type CleTraduction } from '../../i18n';
import { Dialogue } from '../common/Dialogue';
import { AideMontant } from '../common/AideMontant';
import {
  activitesDuProfil, anneesFormulaire, apercu, autresSources, documentsProposes, libelleDocument, peutEnregistrer,
  sourcesDuProfil, type ValeursFormulaire,
} from './formulaire';
import { libelleSource } from '../common/libelles';
import './saisie.css';
import { ChampDate } from '../common/ChampDate';

const TITRES: CleTraduction[] = ['sai.titreSource', 'sai.titreMontant', 'sai.titreQuand', 'sai.titreVerifier'];


function aujourdhui(): string {
  const d = new Date();
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
}

function libelleAbattement(regime: string): string {
  return `${nomRegime(regime)} (−${pourcentageAbattement(regime)}%)`;
}

export interface ProprietesFormulaire {
  dossier: Dossier;
  initial: ValeursFormulaire;
  guide: boolean;
  onPasserRapide: () => void;
  onAnnuler: () => void;
  onEnregistrer: (v: ValeursFormulaire) => void;
}

/** The entry form, in guided (four steps) or quick (one panel) mode. */
export function FormulaireSaisie(props: ProprietesFormulaire) {
  useLangue();
  const { dossier } = props;
  const profil = dossier.profil;
  const [v, setV] = useState<ValeursFormulaire>(props.initial);
  const [guide, setGuide] = useState(props.guide);
  const [etape, setEtape] = useState(0);
  const [voirTout, setVoirTout] = useState(false);
  const [choixActivite, setChoixActivite] = useState(false);
  const maj = (m: Partial<ValeursFormulaire>) => setV((x) => ({ ...x, ...m }));
  const activites = activitesDuProfil(profil);
  const mois = nomsDesMois();
  const ev = useMemo(() => apercu(v, profil), [v, profil]);
  const documents = dossier.coffre ?? [];
  const proposes = documentsProposes(documents, v, mois);
  const modification = v.id !== undefined;

  // The page behind the form does not scroll while it is open.
  useEffect(() => {
    const avant = document.body.style.overflow;
    document.body.style.overflow = 'hidden';
    return () => {
      document.body.style.overflow = avant;
    };
  }, []);

  const choisirSource = (cle: string) => {
    if (cle === 'activite' && activites.length === 1) {
      maj({ source: cle, activite: 0, regime: activites[0].regime || v.regime });
    } else {
      maj({ source: cle });
      if (cle === 'activite' && activites.length >= 2) setChoixActivite(true);
    }
  };

  const puce = (cle: string, petite = false) => (
    <button
      key={cle}
      type="button"
      className={`sai-puce${petite ? ' petite' : ''}`}
      aria-pressed={v.source === cle}
      onClick={() => choisirSource(cle)}
    >
      <span aria-hidden="true">{SOURCES_PAR_CLE[cle]?.icon}</span> {libelleSource(cle)}
    </button>
  );

  const partieSource = (
    <div className="sai-partie">
      <p className="sai-consigne">{t('sai.choisirSource')}</p>
      <div className="sai-puces">
        {sourcesDuProfil(profil).map((c) => puce(c))}
        <button type="button" className="sai-puce" aria-pressed={v.source === SOURCE_AUTRE} onClick={() => choisirSource(SOURCE_AUTRE)}>
          {t('sai.autre')}
        </button>
      </div>
      {voirTout ? (
        <div className="sai-puces">{autresSources(profil).map((c) => puce(c, true))}</div>
      ) : (
        <button type="button" className="bouton-lien" onClick={() => setVoirTout(true)}>{t('sai.voirTout')}</button>
      )}
      {v.source === 'activite' && (
        activites.length > 0 ? (
          <label className="champ">
            {t('sai.fldActiviteAuto')}
            <select value={v.activite} onChange={(e) => {
              const i = Number(e.target.value);
              maj({ activite: i, regime: activites[i]?.regime || v.regime });
            }}>
              {activites.map((a, i) => (
                <option key={i} value={i}>{`${a.alias || t('sai.activiteN', { n: i + 1 })} — ${libelleAbattement(a.regime || v.regime)}`}</option>
              ))}
            </select>
          </label>
        ) : (
          <label className="champ">
            {t('sai.fldActiviteAuto2')}
            <select value={v.regime} onChange={(e) => maj({ regime: e.target.value })}>
              {REGIMES.map((r) => <option key={r.cle} value={r.cle}>{libelleAbattement(r.cle)}</option>)}
            </select>
          </label>
        )
      )}
      {v.source === SOURCE_AUTRE && (
        <div className="sai-ligne">
          <label className="champ" style={{ flex: 1 }}>
            {t('sai.fldNomRevenu')}
            <input value={v.autreLabel} placeholder={t('sai.phNomRevenu')} onChange={(e) => maj({ autreLabel: e.target.value })}
              onBlur={(e) => maj({ autreLabel: espacesReduits(e.target.value) })} />
          </label>
          <label className="sai-interrupteur">
            <input type="checkbox" role="switch" checked={v.autreCompte} onChange={(e) => maj({ autreCompte: e.target.checked })} />
            {t('sai.togAutreCompte')}
          </label>
        </div>
      )}
    </div>
  );

  const compte = v.source === SOURCE_AUTRE ? v.autreCompte : v.source ? sourceComptee(v.source, profil) : false;
  const partieMontant = (
    <div className="sai-partie">
      <div className="sai-ligne">
        <label className="champ" style={{ flex: 1 }}>
          {v.source === 'activite' ? t('sai.brutCA') : t('sai.brut')}
          <span className="sai-euro">
            <input inputMode="decimal" value={v.brut} placeholder="0" onChange={(e) => maj({ brut: e.target.value })}
              onBlur={(e) => maj({ brut: texteNombreFr(e.target.value) })} aria-label={v.source === 'activite' ? t('sai.brutCA') : t('sai.brut')} />€
          </span>
          <AideMontant texte={v.brut} />
        </label>
        <label className="champ" style={{ flex: 1 }}>
          <span>{t('sai.netPoche')} <small className="sai-facultatif">{t('sai.facultatif')}</small></span>
          <span className="sai-euro">
            <input inputMode="decimal" value={v.net} placeholder={t('sai.phSiConnu')} onChange={(e) => maj({ net: e.target.value })}
              onBlur={(e) => maj({ net: texteNombreFr(e.target.value) })} aria-label={t('sai.netPoche')} />€
          </span>
          <AideMontant texte={v.net} />
        </label>
      </div>
      {v.source && <p className="indice">{compte ? t('sai.hintBrutCompte') : t('sai.hintBrutPasCompte')}</p>}
    </div>
  );

  const partieQuand = (
    <div className="sai-partie">
      <div className="sai-ligne">
        <label className="champ" style={{ flex: 1 }}>
          {t('sai.fldMoisRef')}
          <select value={v.mois} onChange={(e) => maj({ mois: Number(e.target.value) })}>
            {mois.map((m, i) => <option key={i} value={i}>{m}</option>)}
          </select>
        </label>
        <label className="champ">
          {t('sai.fldAnnee')}
          <select value={v.annee} onChange={(e) => maj({ annee: Number(e.target.value) })}>
            {anneesFormulaire(v.annee).map((a) => <option key={a} value={a}>{a}</option>)}
          </select>
        </label>
      </div>
      <p className="indice">{t('sai.hintMoisRef')}</p>
      <div className="sai-ligne">
        <label className="champ" style={{ flex: 1 }}>
          {t('sai.fldDatePaiement')}
          <ChampDate value={v.date} max={aujourdhui()}
            onChange={(e) => maj({ date: e.target.value && e.target.value > aujourdhui() ? v.date : e.target.value })} />
        </label>
        <label className="champ" style={{ flex: 1 }}>
          {t('sai.fldRefJustif')}
          <input value={v.ref} placeholder={t('sai.phRefJustif')} onChange={(e) => maj({ ref: e.target.value })}
            onBlur={(e) => maj({ ref: espacesReduits(e.target.value) })} />
        </label>
      </div>
    </div>
  );

  const netNombre = parseNombre(v.net);
  const recap = (
    <dl className="sai-recap">
      <div><dt>{t('sai.recapSource')}</dt> : <dd>{v.source === SOURCE_AUTRE ? (v.autreLabel.trim() || 'Autre') : v.source ? libelleSource(v.source) : '—'}</dd></div>
      <div>
        <dt>{t('sai.recapBrut')}</dt> : <dd>{formatArgent(parseNombre(v.brut))}</dd>
        {netNombre > 0 && <> · <dt>{t('sai.recapNet')}</dt> : <dd>{formatArgent(netNombre)}</dd></>}
      </div>
      <div>
        <dt>{t('sai.recapMois')}</dt> : <dd>{mois[v.mois]} {v.annee}</dd>
        {v.date && <> · <dt>{t('sai.recapPaye')}</dt> <dd>{v.date}</dd></>}
      </div>
    </dl>
  );

  const partieApercu = ev && (
    ev.horsInvalidite ? (
      <p className="sai-apercu gris" role="status">{t('sai.apercuHors')}</p>
    ) : ev.compte ? (
      <p className="sai-apercu vert" role="status">
        {t('sai.apercuCompte')} : <b>{formatArgent(ev.comptePourCPAM)}</b>
        {v.source === 'activite' && (
          <> ({t('sai.apercuApresAbatt')}{profil.pensionOrigine === 'salarie' ? ` ${t('sai.apercuEtMaj')}` : ''})</>
        )}
      </p>
    ) : (
      <p className="sai-apercu gris" role="status">{t('sai.apercuPasCompte')}</p>
    )
  );

  const partiePiece = (
    <label className="champ">
      {t('sai.fldPieceJointe')}
      {documents.length === 0 ? (
        <span className="indice">{t('sai.aucunDoc')}</span>
      ) : (
        <select value={v.documentId ?? ''} onChange={(e) => maj({ documentId: e.target.value || null })}>
          <option value="">{t('sai.aucune')}</option>
          {proposes.map((d) => (
            <option key={d.id} value={d.id}>{libelleDocument(d, mois, (an) => t('sai.anneeDoc', { an }))}</option>
          ))}
        </select>
      )}
    </label>
  );

  const valide = peutEnregistrer(v);
  const titre = modification ? t('sai.titreModifier') : t('sai.titreNouveau');
  return (
    <Dialogue etiquette={titre} onFermer={choixActivite ? () => setChoixActivite(false) : props.onAnnuler} largeur={640} className="sai-formulaire">
      <h2 className="sai-titre">{titre}</h2>
      {guide ? (
        <>
          <div className="sai-progres" aria-hidden="true">
            {TITRES.map((_, i) => <span key={i} className={i <= etape ? 'fait' : ''} />)}
          </div>
          <p className="sai-etape">{t('sai.progression', { n: etape + 1, titre: t(TITRES[etape]) })}</p>
          {etape === 0 && partieSource}
          {etape === 1 && partieMontant}
          {etape === 2 && partieQuand}
          {etape === 3 && (
            <>
              {recap}
              {partieApercu}
              {partiePiece}
            </>
          )}
          <button type="button" className="bouton-lien" onClick={() => { setGuide(false); props.onPasserRapide(); }}>
            {t('sai.passerRapide')}
          </button>
          <div className="dialogue-actions">
            {etape === 0 ? (
              <button type="button" className="bouton" onClick={props.onAnnuler}>{t('commun.annuler')}</button>
            ) : (
              <button type="button" className="bouton" onClick={() => setEtape(etape - 1)}>{t('commun.precedent')}</button>
            )}
            {etape < 3 ? (
              <button type="button" className="bouton bouton-primaire" disabled={etape === 0 && !v.source} onClick={() => setEtape(etape + 1)}>
                {t('sai.suivant')}
              </button>
            ) : (
              <button type="button" className="bouton bouton-primaire" disabled={!valide} onClick={() => props.onEnregistrer(v)}>
                {t('commun.enregistrer')} ✓
              </button>
            )}
          </div>
        </>
      ) : (
        <>
          {partieSource}
          {partieMontant}
          {partieQuand}
          {partieApercu}
          {partiePiece}
          <div className="dialogue-actions">
            <button type="button" className="bouton" onClick={props.onAnnuler}>{t('commun.annuler')}</button>
            <button type="button" className="bouton bouton-primaire" disabled={!valide} onClick={() => props.onEnregistrer(v)}>
              {t('commun.enregistrer')}
            </button>
          </div>
        </>
      )}
      {choixActivite && (
        <div className="sai-choix" role="dialog" aria-label={t('sai.pourActivite')}>
          <h3>{t('sai.pourActivite')}</h3>
          <p className="indice">{t('sai.pourActiviteSous')}</p>
          {activites.map((a, i) => (
            <button key={i} type="button" className="sai-choix-ligne" onClick={() => {
              maj({ activite: i, regime: a.regime || v.regime });
              setChoixActivite(false);
            }}>
              <b>{a.alias || t('sai.activiteN', { n: i + 1 })}</b> <span>{libelleAbattement(a.regime || v.regime)}</span>
            </button>
          ))}
          <button type="button" className="bouton" onClick={() => setChoixActivite(false)}>{t('commun.annuler')}</button>
        </div>
      )}
    </Dialogue>
  );
}
