import { useCallback, useEffect, useState } from 'react';
import { t, useLangue } from '../../i18n';
import type { OperationsEmplacement } from '../../session';
import { Dialogue } from '../common/Dialogue';

/** A place as a person reads it: inside the browser's private storage, it says so. */
function Lieu(props: { operations: OperationsEmplacement; chemin: string }) {
  const l = props.operations.afficherChemin(props.chemin);
  return <>{l.prive ? `${t('sav.lieuNavigateur')} ${l.texte}` : l.texte}</>;
}

/** Where the document vault lives: show it, choose another, find moved vaults, go back to the default. */
export function DialogueEmplacement(props: { operations: OperationsEmplacement; onFermer: () => void; onChange: () => void }) {
  useLangue();
  const { operations, onChange } = props;
  const [chemin, setChemin] = useState<string | null>(null);
  const [perso, setPerso] = useState(() => operations.racinePersonnalisee());
  const [trouves, setTrouves] = useState<string[] | null>(null);
  const [recherche, setRecherche] = useState(false);

  const rafraichir = useCallback(async () => {
    setPerso(operations.racinePersonnalisee());
    setChemin(null);
    const c = await operations.cheminActuel();
    setChemin(c || null);
  }, [operations]);

  useEffect(() => {
    let fini = false;
    void operations.cheminActuel().then((c) => {
      if (!fini) setChemin(c || null);
    });
    return () => {
      fini = true;
    };
  }, [operations]);

  const adopter = async (racine: string) => {
    operations.adopter(racine);
    onChange();
    await rafraichir();
  };

  return (
    <Dialogue etiquette={t('accueil.empTitre')} onFermer={props.onFermer} largeur={560}>
      <h2>📁 {t('accueil.empTitre')}</h2>
      <p>{t('accueil.empIntro')}</p>
      <div className="emp-actuel">
        <div className="emp-etiquette">{perso ? t('accueil.empActuelPerso') : t('accueil.empActuelDefaut')}</div>
        <code className="emp-chemin">{chemin === null ? '…' : <Lieu operations={operations} chemin={chemin} />}</code>
      </div>
      <div className="emp-actions">
        <button
          className="bouton bouton-primaire"
          onClick={async () => {
            if (await operations.choisir()) {
              onChange();
              await rafraichir();
            }
          }}
        >
          {t('accueil.empChoisir')}
        </button>
        <button
          className="bouton"
          disabled={recherche}
          onClick={async () => {
            setRecherche(true);
            try {
              setTrouves(await operations.retrouver());
            } finally {
              setRecherche(false);
            }
          }}
        >
          {recherche ? t('accueil.empScanEnCours') : t('accueil.empRetrouver')}
        </button>
        {perso && (
          <button className="bouton" onClick={() => void adopter('')}>{t('accueil.empDefautBtn')}</button>
        )}
      </div>
      {trouves !== null &&
        (trouves.length > 0 ? (
          <div className="emp-trouves">
            <p>{t('accueil.empTrouves', { n: trouves.length })}</p>
            {trouves.map((r) => (
              <button key={r} className="emp-trouve" title={t('accueil.empAdopter')} onClick={() => void adopter(r)}>
                📂 <Lieu operations={operations} chemin={r} />
              </button>
            ))}
          </div>
        ) : (
          <p className="emp-aucun">{t('accueil.empAucun')}</p>
        ))}
      <p className="indice">{t('accueil.empNote')}</p>
      <div className="dialogue-actions">
        <button className="bouton" onClick={props.onFermer}>{t('accueil.empFermer')}</button>
      </div>
    </Dialogue>
  );
}
