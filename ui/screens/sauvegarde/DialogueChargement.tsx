import { useState } from 'react';
import { normaliserImporte, type Dossier } from '../../model';
import type { LectureFichier } from '../../store';
import type { OperationsDossier, OperationsSauvegarde } from '../../session';
import { t, useLangue } from '../../i18n';
import { Dialogue } from '../common/Dialogue';
import { alerte } from '../common/messages';
import { dateLocale, ligneDocuments, ligneResume, resumeDe } from './resumes';

/** What the file-load dialog does: the replacements are the session's, like its reading and classing. */
export type OperationsChargement = Pick<OperationsDossier, 'remplacerDossier' | 'ajouterDossier' | 'ouvrirMettreAJour'>;

function Colonne(props: { titre: string; dossier: Dossier; documents: boolean; verte?: boolean }) {
  const r = resumeDe(props.dossier);
  const l = ligneResume(r);
  return (
    <div className={`sv-colonne ${props.verte ? 'verte' : ''}`}>
      <span className="sv-colonne-titre">{props.titre}</span>
      <span><b>{l.nb}</b>{l.suite}</span>
      {props.documents && <span className="indice">{ligneDocuments(r)}</span>}
    </div>
  );
}

function Choix(props: { titre: string; sous?: string; rouge?: boolean; sousRouge?: boolean; principal?: boolean; onClick: () => void }) {
  return (
    <button type="button" className={`sv-choix ${props.principal ? 'sv-choix-principal' : ''} ${props.rouge ? 'sv-choix-rouge' : ''}`}
      onClick={props.onClick}>
      <b>{props.titre}</b>
      {props.sous && <span className={props.sousRouge ? 'sv-sous-rouge' : ''}>{props.sous}</span>}
    </button>
  );
}

/**
 * After a file was read from the backup panel: add it alongside, update the open case file, or
 * update the case file it is a version of. Replacing something more recent or richer takes a
 * second, explicit click.
 */
export function DialogueChargement(props: {
  lecture: LectureFichier;
  ouvert: Dossier;
  dossiers: readonly Dossier[];
  operations: OperationsChargement;
  sauvegarde: Pick<OperationsSauvegarde, 'classer' | 'restaurerDocuments'>;
  onFermer: () => void;
}) {
  useLangue();
  const { lecture, ouvert, operations } = props;
  const [confirmer, setConfirmer] = useState(false);
  const [classement] = useState(() => props.sauvegarde.classer(lecture));
  const fichier = normaliserImporte(lecture.dossier);
  const { cas, cible, regression } = classement;
  const libelleCible = String(cible?.libelle || '');

  const finir = async (f: () => Promise<Dossier | null> | Dossier | null) => {
    props.onFermer();
    const dossier = await f();
    if (!dossier) return;
    const message = await props.sauvegarde.restaurerDocuments(dossier, lecture);
    if (message) await alerte(message);
  };
  const garderDeux = () => void finir(() => operations.ajouterDossier(lecture.dossier as Dossier));
  const majOuvert = () => void finir(() => {
    operations.remplacerDossier(lecture.dossier as Dossier);
    return ouvert;
  });
  const majAutre = () => void finir(() => {
    if (!cible?.id) return null;
    operations.ouvrirMettreAJour(cible.id, lecture.dossier as Dossier);
    return cible;
  });
  const majCible = cas === 'autre' ? majAutre : majOuvert;

  const avertissement = regression && (cas === 'ouvert' || cas === 'autre') && cible && (
    <div className="sv-regression" role="alert">
      <p>⚠️ <b>{t('sav.regressionT')}</b> {t('sav.regressionP')}</p>
      {cible.dateModif && (
        <p className="indice">{t('sav.regressionDates', {
          actuel: dateLocale(cible.dateModif),
          fichier: fichier.dateModif ? dateLocale(fichier.dateModif) : t('sav.dateInconnue'),
        })}</p>
      )}
    </div>
  );

  let titre: string;
  let texte: string;
  let colonnes: [string, Dossier, boolean];
  if (cas === 'ouvert') {
    titre = t('sav.ouvertTitre');
    texte = t('sav.ouvertP');
    colonnes = [t('sav.colActuel'), ouvert, true];
  } else if (cas === 'autre') {
    titre = t('sav.autreTitre', { libelle: libelleCible || t('sav.sansNom') });
    texte = t('sav.autreP');
    colonnes = [t('sav.colVotre'), cible as Dossier, true];
  } else {
    titre = t('sav.nouveauTitre');
    texte = t('sav.nouveauP');
    colonnes = [t('sav.colVosDonnees'), ouvert, false];
  }

  const boutonsRegression = confirmer
    ? <Choix rouge titre={t('sav.ouiMajAncienne')} onClick={majCible} />
    : (
      <>
        <Choix principal titre={t('sav.garderDeux')} sous={t('sav.garderDeuxSous')} onClick={garderDeux} />
        <Choix titre={t('sav.majQuandMeme')} sous={t('sav.majQuandMemeSous')} sousRouge onClick={() => setConfirmer(true)} />
      </>
    );

  if (cas === 'nouveau' && confirmer) {
    return (
      <Dialogue etiquette={t('sav.effacerTitre')} onFermer={props.onFermer} largeur={460} alerte className="sv-chargement">
        <h2>{t('sav.effacerTitre')}</h2>
        <p>{t('sav.effacerP')} <b className="sv-rouge">{t('sav.effacerPBold')}</b></p>
        <div className="dialogue-actions">
          <button type="button" className="bouton" onClick={() => setConfirmer(false)}>{t('commun.non')}</button>
          <button type="button" className="bouton bouton-danger" onClick={majOuvert}>{t('sav.ouiRemplacer')}</button>
        </div>
      </Dialogue>
    );
  }

  return (
    <Dialogue etiquette={titre} onFermer={props.onFermer} largeur={460} className="sv-chargement">
      {avertissement}
      <h2>{titre}</h2>
      <p>{texte}</p>
      <div className="sv-colonnes">
        <Colonne titre={colonnes[0]} dossier={colonnes[1]} documents={colonnes[2]} verte={regression && cas !== 'nouveau'} />
        <Colonne titre={t('sav.colFichier')} dossier={fichier} documents={colonnes[2]} />
      </div>
      <div className="sv-actions">
        {cas === 'nouveau' && (
          <>
            <Choix principal titre={t('sav.garderDeux')} sous={t('sav.garderDeuxSous')} onClick={garderDeux} />
            <Choix titre={t('sav.remplacer')} sous={t('sav.remplacerSous')} sousRouge onClick={() => setConfirmer(true)} />
          </>
        )}
        {cas === 'ouvert' && (regression ? boutonsRegression : <Choix principal titre={t('sav.btnMajCe')} onClick={majOuvert} />)}
        {cas === 'autre' && (regression ? boutonsRegression : (
          <Choix principal titre={t('sav.btnOuvrirMaj', { libelle: libelleCible || t('sav.ceDossier') })} onClick={majAutre} />
        ))}
        <button type="button" className="bouton" onClick={props.onFermer}>{t('commun.annuler')}</button>
      </div>
    </Dialogue>
  );
}
