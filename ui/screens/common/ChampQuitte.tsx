import { useState, type InputHTMLAttributes } from 'react';

/**
 * A text field that holds what is typed and reports it only when left (after an optional
 * normalisation), so a half-typed amount never reaches the case file. It follows outside changes
 * of its value.
 */
export function ChampQuitte(props: {
  valeur: string;
  onQuitter: (v: string) => void;
  normaliser?: (v: string) => string;
  filtre?: (v: string) => string;
} & Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'onBlur'>) {
  const { valeur, onQuitter, normaliser, filtre, ...attributs } = props;
  const [texte, setTexte] = useState(valeur);
  const [dernier, setDernier] = useState(valeur);
  if (dernier !== valeur) {
    setDernier(valeur);
    setTexte(valeur);
  }
  return (
    <input
      {...attributs}
      value={texte}
      onChange={(e) => setTexte(filtre ? filtre(e.target.value) : e.target.value)}
      onBlur={() => {
        const v = normaliser ? normaliser(texte) : texte;
        setTexte(v);
        if (v !== valeur) onQuitter(v);
      }}
    />
  );
}
