import { useState } from 'react';
import { SOURCES_PAR_CLE, formatArgent, parseNombre, type TropPercu } from '../../model';
import { nomsDesMois, t, type CleTraduction } from '../../i18n';
import type { ProprietesOnglet } from '../common/onglet';
import { Pilule } from '../common/Pilule';
import { ChampQuitte } from '../common/ChampQuitte';
import { libelleSource } from '../common/libelles';
import {
  COULEURS_TP, candidats, enCours, recordDeCandidat, recordManuel, statutSuivant, statutTp, type StatutTp,
} from './tropPercus';

const LIBELLES_TP: Record<StatutTp, CleTraduction> = {
  a_traiter: 'tp.statATraiter', signale: 'tp.statSignale', recupere: 'tp.statRecupere', classe: 'tp.statClasse',
};

const SOURCES_TP: Record<string, CleTraduction> = {
  pension: 'tp.srcPension', salaire: 'tp.srcSalaire', activite: 'tp.srcActivite', chomage: 'tp.srcChomage',
  aah: 'tp.srcAah', asi: 'tp.srcAsi', autre: 'tp.srcAutre', rente_prev: 'tp.srcPrevoyance', ijss: 'tp.srcIj', ij_prev: 'tp.srcIj',
};

function libelleCandidat(cle: string): string {
  if (SOURCES_TP[cle]) return t(SOURCES_TP[cle]);
  if (SOURCES_PAR_CLE[cle]) return libelleSource(cle);
  return t('tp.srcVersement');
}

/** "Trop-perçus à surveiller": payments received during a pause, and the records that follow them. */
export function TropPercus({ dossier, operations, vue }: Pick<ProprietesOnglet, 'dossier' | 'operations' | 'vue'>) {
  const [ouvert, setOuvert] = useState(false);
  const anNow = new Date().getFullYear();
  const noms = nomsDesMois();
  const records = dossier.profil.tropPercus ?? [];
  const liste = candidats(dossier.journal, dossier.profil, anNow);
  const majRecords = (f: (r: TropPercu[]) => TropPercu[]) => operations.setProfil((p) => ({ ...p, tropPercus: f(p.tropPercus ?? []) }));
  const majRecord = (i: number, champ: Partial<TropPercu>) => majRecords((r) => r.map((x, j) => (j === i ? { ...x, ...champ } : x)));
  const n = enCours(records);
  return (
    <section className="carte-verre syn-carte syn-tp">
      <button type="button" className="syn-tp-entete" aria-expanded={ouvert} onClick={() => setOuvert(!ouvert)}>
        <span><span aria-hidden="true">{ouvert ? '▾' : '▸'}</span> <b>{t('tp.titre')}</b></span>
        {n > 0 && <Pilule couleur="#ef4444">{t('tp.enCours', { n })}</Pilule>}
      </button>
      {ouvert && (
        <div className="syn-tp-corps">
          <p className="indice">{t('tp.intro')}</p>
          <p className="syn-rouge">{t('tp.avertissement')}</p>
          {liste.length > 0 && (
            <div className="syn-candidats">
              <b>{t('tp.candidats', { n: liste.length })}</b>
              <ul>
                {liste.map((c, i) => (
                  <li key={`${c.ref}-${i}`}>
                    <span>{libelleCandidat(c.sourceKey)} — {noms[c.mois]} {c.annee} — {formatArgent(c.montant)}</span>
                    <button type="button" className="bouton" onClick={() => majRecords((r) => [...r, recordDeCandidat(c, libelleCandidat(c.sourceKey))])}>
                      {t('tp.suivre')}
                    </button>
                  </li>
                ))}
              </ul>
            </div>
          )}
          {records.length === 0 ? (
            <p className="indice">{t('tp.aucun')}</p>
          ) : (
            <table className="syn-table">
              <thead><tr><th>{t('tp.thVersement')}</th><th>{t('tp.thPeriode')}</th><th>{t('tp.thMontant')}</th><th>{t('tp.thStatut')}</th><th /></tr></thead>
              <tbody>
                {records.map((r, i) => {
                  const s = statutTp(r.statut);
                  return (
                    <tr key={String(r.id ?? i)}>
                      <td><ChampQuitte valeur={String(r.label ?? '')} aria-label={t('tp.thVersement')} placeholder={t('tp.phLibelle')} onQuitter={(v) => majRecord(i, { label: v })} /></td>
                      <td className="syn-tp-periode">
                        <select aria-label={t('tp.thPeriode')} value={Number(r.mo) || 0} onChange={(e) => majRecord(i, { mo: Number(e.target.value) })}>
                          {noms.map((m, k) => <option key={k} value={k}>{m}</option>)}
                        </select>
                        <ChampQuitte className="syn-tp-an" valeur={r.an == null ? '' : String(r.an)} aria-label={t('tp.anneeAria')}
                          filtre={(v) => v.replace(/\D/g, '').slice(0, 4)}
                          onQuitter={(v) => majRecord(i, { an: v ? Number(v) : vue.annee })} />
                      </td>
                      <td>
                        <ChampQuitte className="syn-tp-montant" valeur={r.montant == null ? '' : String(r.montant)} aria-label={t('tp.thMontant')}
                          onQuitter={(v) => { const x = parseNombre(v); majRecord(i, { montant: Number.isFinite(x) ? x : 0 }); }} /> €
                      </td>
                      <td>
                        <button type="button" className="syn-tp-statut" title={t('tp.changerStatut')} onClick={() => majRecord(i, { statut: statutSuivant(r.statut) })}>
                          <Pilule couleur={COULEURS_TP[s]}>{t(LIBELLES_TP[s])}</Pilule>
                        </button>
                      </td>
                      <td>
                        <button type="button" className="syn-x" title={t('tp.retirer')} aria-label={t('tp.retirer')} onClick={() => majRecords((x) => x.filter((_, j) => j !== i))}>×</button>
                      </td>
                    </tr>
                  );
                })}
              </tbody>
            </table>
          )}
          <button type="button" className="bouton" onClick={() => majRecords((r) => [...r, recordManuel(vue.annee, t('tp.defautLabel'))])}>{t('tp.ajouterManuel')}</button>
          <p className="indice">{t('tp.astuce')}</p>
        </div>
      )}
    </section>
  );
}
