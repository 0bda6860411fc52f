import {
  ajouterNote, dateLocaleDeTexte, espacesReduits, modifierNote, supprimerNote, type NoteSuivi,
} from '../../model';
import { dateLongueFrancaise, t, useLangue } from '../../i18n';
import type { ProprietesOnglet } from '../common/onglet';
import './suivi.css';
import { ChampDate } from '../common/ChampDate';

function valeur(x: unknown): string {
  return typeof x === 'string' ? x : '';
}

/** One note: every keystroke goes to the case file; the author is tidied when the field is left. */
function CarteNote(props: { note: NoteSuivi; changer: (champs: Partial<NoteSuivi>) => void; supprimer: () => void }) {
  const { note } = props;
  const date = dateLocaleDeTexte(note.date);
  return (
    <article className="suivi-note carte-verre">
      <button type="button" className="suivi-x" title={t('suivi.supprimerNote')} aria-label={t('suivi.supprimerNote')}
        onClick={props.supprimer}>×</button>
      <div className="suivi-champs">
        <label className="champ">
          {t('suivi.fldDate')}
          <ChampDate value={valeur(note.date)} onChange={(e) => props.changer({ date: e.target.value })} />
        </label>
        <label className="champ">
          {t('suivi.fldAuteur')}
          <input value={valeur(note.auteur)} placeholder={t('suivi.phAuteur')}
            onChange={(e) => props.changer({ auteur: e.target.value })}
            onBlur={(e) => {
              const propre = espacesReduits(e.target.value);
              if (propre !== e.target.value) props.changer({ auteur: propre });
            }} />
        </label>
      </div>
      <textarea className="suivi-texte" rows={4} aria-label={t('suivi.fldTexte')} placeholder={t('suivi.phTexte')}
        value={valeur(note.texte)} onChange={(e) => props.changer({ texte: e.target.value })} />
      {date && <div className="suivi-date">📅 {dateLongueFrancaise(date)}</div>}
    </article>
  );
}

/** The "Suivi social" tab: dated free-text notes, newest first. */
export function Suivi({ dossier, operations }: ProprietesOnglet) {
  useLangue();
  const { setProfil } = operations;
  const notes = Array.isArray(dossier.profil.suiviSocial) ? dossier.profil.suiviSocial : [];
  return (
    <div className="suivi">
      <section className="suivi-intro">
        <h2>{t('suivi.titre')}</h2>
        <p>{t('suivi.intro')}</p>
      </section>
      <button type="button" className="bouton-ajout-large" onClick={() => setProfil((p) => ajouterNote(p, new Date()))}>
        {t('suivi.ajouter')}
      </button>
      {notes.length === 0 ? (
        <div className="suivi-vide carte-verre">
          <strong>{t('suivi.aucun')}</strong>
          <p>{t('suivi.aucunSous')}</p>
        </div>
      ) : (
        notes.map((n, i) => {
          const id = valeur(n?.id);
          return (
            <CarteNote key={id || i} note={n ?? {}}
              changer={(champs) => setProfil((p) => modifierNote(p, id, champs))}
              supprimer={() => setProfil((p) => supprimerNote(p, id))} />
          );
        })
      )}
      <p className="suivi-bas">{t('suivi.noteBas')}</p>
    </div>
  );
}
