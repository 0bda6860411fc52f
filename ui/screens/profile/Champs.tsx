import { useState, type InputHTMLAttributes, type ReactNode } from 'react';

type Attributs = Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'onBlur' | 'onFocus'>;

/**
 * A labelled field with an optional hint under it (outside the label, so the field's name stays
 * short). The structure never depends on the hint, so a hint appearing never remounts the field.
 */
export function Champ(props: { etiquette: ReactNode; indice?: ReactNode; children: ReactNode; className?: string }) {
  return (
    <div className={`prf-champ ${props.className ?? ''}`}>
      <label className="champ">
        <span>{props.etiquette}</span>
        {props.children}
      </label>
      {props.indice ? <span className="indice">{props.indice}</span> : null}
    </div>
  );
}

export { ChampTexte } from '../common/ChampTexte';

/**
 * A field that shows its own text while it has the focus (so a value being typed is never
 * rewritten under the cursor) and the outside value otherwise. Each keystroke is reported to
 * `onSaisie`; leaving reports the text to `onQuitter`.
 */
export function ChampSaisi(props: {
  valeur: string;
  onSaisie?: (texte: string) => void;
  onQuitter?: (texte: string) => void;
  filtre?: (v: string) => string;
} & Attributs) {
  const { valeur, onSaisie, onQuitter, filtre, ...attributs } = props;
  const [texte, setTexte] = useState<string | null>(null);
  return (
    <input
      {...attributs}
      value={texte ?? valeur}
      onFocus={() => setTexte(valeur)}
      onChange={(e) => {
        const v = filtre ? filtre(e.target.value) : e.target.value;
        setTexte(v);
        onSaisie?.(v);
      }}
      onBlur={() => {
        const v = texte ?? valeur;
        setTexte(null);
        onQuitter?.(v);
      }}
    />
  );
}
