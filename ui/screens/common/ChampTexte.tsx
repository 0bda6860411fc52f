import type { InputHTMLAttributes } from 'react';

type Attributs = Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'onBlur' | 'onFocus'>;

/**
 * A text field of a record: every keystroke reaches the case file at once (after `filtre`), and its
 * normal form (`forme`) is applied when the field is left.
 */
export function ChampTexte(props: {
  valeur: string;
  onSaisie: (v: string) => void;
  filtre?: (v: string) => string;
  forme?: (v: string) => string;
} & Attributs) {
  const { valeur, onSaisie, filtre, forme, ...attributs } = props;
  return (
    <input
      {...attributs}
      value={valeur}
      onChange={(e) => onSaisie(filtre ? filtre(e.target.value) : e.target.value)}
      onBlur={(e) => {
        if (!forme) return;
        // The field's own text: the last keystroke may not have come back through the case file yet.
        const v = e.currentTarget.value;
        const f = forme(v);
        if (f !== valeur) onSaisie(f);
      }}
    />
  );
}
