// The "Carte" tab: choose what the presentation card shows, see both faces update live, and
// save the card as a one-page PDF. Every change is written to the case file at once: the share
// switches and the recipient to the card settings, the fields and the contacts to the profile.
import { useState } from 'react';
import {
  basculerPartage, nombrePartages, partageDuPreset, presetActif, presetsOfferts, suggestionsDestinataire,
  type CleChampCarte, type Dossier, type IdPreset, type Reglages,
} from '../../model';
import type { OperationsDossier } from '../../session';
import type { IssueImpression } from '../../printing';
import { t, tn, useLangue } from '../../i18n';
import { Prereglages } from './Prereglages';
import { Interrupteurs } from './Interrupteurs';
import { CarteDeuxFaces } from './CarteDeuxFaces';
import { VosInformations } from './VosInformations';
import { Contacts } from './Contacts';
import { construireDocumentCarte } from './documentCarte';
import './carte.css';

/** Prints a complete built document to a PDF file the person saves. */
export type ImprimerDocument = (balisage: string, nomFichier: string) => Promise<IssueImpression>;

export interface ProprietesCarte {
  dossier: Dossier;
  setProfil: OperationsDossier['setProfil'];
  setReglages: OperationsDossier['setReglages'];
  imprimer: ImprimerDocument;
}

export function Carte({ dossier, setProfil, setReglages, imprimer }: ProprietesCarte) {
  useLangue();
  const [enCours, setEnCours] = useState(false);
  const profil = dossier.profil;
  const partage = dossier.reglages.carte.partage;
  const dest = dossier.reglages.carte.dest ?? '';
  const offerts = presetsOfferts(profil);
  const actif = presetActif(partage, offerts);
  const n = nombrePartages(partage);
  const listeSuggestions = `ct-dest-${dossier.id ?? 'dossier'}`;

  const majCarte = (f: (c: Reglages['carte']) => Reglages['carte']) => setReglages((r) => ({ ...r, carte: f(r.carte) }));
  const appliquer = (id: IdPreset) => majCarte((c) => ({ ...c, partage: partageDuPreset(id) }));
  const basculer = (cle: CleChampCarte) => majCarte((c) => ({ ...c, partage: basculerPartage(c.partage, cle) }));

  const telecharger = async () => {
    if (enCours) return;
    setEnCours(true);
    try {
      const doc = construireDocumentCarte(profil, dossier.reglages.carte, new Date());
      // Failures are reported by the printout itself; a cancelled dialog needs no word.
      await imprimer(doc.balisage, doc.nomFichier);
    } finally {
      setEnCours(false);
    }
  };

  return (
    <div className="ct">
      <header className="ct-tete">
        <h2 className="ct-titre">{t('carte.titre')}</h2>
        <p className="ct-intro">{t('carte.intro')}</p>
      </header>
      <Prereglages offerts={offerts} actif={actif} nombre={n} onAppliquer={appliquer} />
      <div className="ct-cote-a-cote">
        <Interrupteurs profil={profil} partage={partage} onBasculer={basculer} />
        <div className="ct-apercu">
          <CarteDeuxFaces profil={profil} partage={partage} onMasquer={basculer} setProfil={setProfil} />
          <label className="champ ct-dest">
            <span>{t('carte.destLabel')}</span>
            <input value={dest} placeholder={t('carte.destPh')} list={listeSuggestions}
              onChange={(e) => { const v = e.target.value; majCarte((c) => ({ ...c, dest: v })); }} />
            <datalist id={listeSuggestions}>
              {suggestionsDestinataire(profil.organismes).map((s) => <option key={s} value={s} />)}
            </datalist>
          </label>
          <button type="button" className="bouton bouton-primaire ct-pdf" onClick={() => void telecharger()}
            disabled={enCours} aria-busy={enCours}>
            {t('carte.btnPDF')}
          </button>
          <p className="ct-pdf-ligne">{tn('carte.nSelectionnes', n)} · {t('carte.pdfPret')}</p>
        </div>
      </div>
      <VosInformations profil={profil} setProfil={setProfil} />
      <Contacts profil={profil} setProfil={setProfil} />
    </div>
  );
}
