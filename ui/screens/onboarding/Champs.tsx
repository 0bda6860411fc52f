import type { InputHTMLAttributes } from 'react';

/**
 * A text field bound to the record: what is typed goes in at once (so the step's forward button
 * follows it), and the normalised form replaces it when the field is left (Enter leaves it too,
 * through the frame's global handler).
 */
export function ChampTexte(props: {
  etiquette: string;
  valeur: string;
  onValeur: (v: string) => void;
  normaliser?: (v: string) => string;
  surFrappe?: (v: string) => string;
  indice?: string;
  erreur?: string | null;
  nom?: string;
} & Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'onBlur'>) {
  const { etiquette, valeur, onValeur, normaliser, surFrappe, indice, erreur, nom, ...reste } = props;
  return (
    <label className="champ">
      {etiquette}
      <input
        {...reste}
        name={nom}
        value={valeur}
        onChange={(e) => onValeur(surFrappe ? surFrappe(e.target.value) : e.target.value)}
        onBlur={(e) => {
          if (!normaliser) return;
          const v = normaliser(e.target.value);
          if (v !== e.target.value) onValeur(v);
        }}
      />
      {erreur ? <span className="erreur">{erreur}</span> : indice ? <span className="indice">{indice}</span> : null}
    </label>
  );
}

/** A row of choices; clicking the selected one again clears it when `effacable`. */
export function Choix<T extends string>(props: {
  etiquette: string;
  options: ReadonlyArray<{ valeur: T; libelle: string }>;
  valeur: T | '' | undefined;
  onChoix: (v: T | '') => void;
  effacable?: boolean;
}) {
  return (
    <div className="champ" role="group" aria-label={props.etiquette}>
      {props.etiquette}
      <div className="puces">
        {props.options.map((o) => (
          <button
            key={o.valeur}
            type="button"
            className={`puce${props.valeur === o.valeur ? ' choisie' : ''}`}
            aria-pressed={props.valeur === o.valeur}
            onClick={() => props.onChoix(props.effacable && props.valeur === o.valeur ? '' : o.valeur)}
          >
            {o.libelle}
          </button>
        ))}
      </div>
    </div>
  );
}

export function Interrupteur(props: { libelle: string; actif: boolean; onBascule: (v: boolean) => void }) {
  return (
    <label className="interrupteur">
      <input type="checkbox" checked={props.actif} onChange={(e) => props.onBascule(e.target.checked)} />
      <span className="interrupteur-piste" aria-hidden="true" />
      <span>{props.libelle}</span>
    </label>
  );
}
