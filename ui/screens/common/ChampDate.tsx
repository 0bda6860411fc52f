import { useSyncExternalStore, type InputHTMLAttributes } from 'react';
import { abonnerLangueMoteur, langueDuMoteur } from '../../bridge';

/**
 * A key that changes once the web engine has taken a new interface language: the desktop engine
 * fixes a date field's day, month and year order when it draws the field, so a field keyed by it
 * is drawn afresh in the new order.
 */
export function useCleChampDate(): string {
  return useSyncExternalStore(abonnerLangueMoteur, langueDuMoteur);
}

/** A date field drawn afresh in the order of each new interface language. */
export function ChampDate(props: Omit<InputHTMLAttributes<HTMLInputElement>, 'type'>) {
  const cle = useCleChampDate();
  return <input key={cle} type="date" {...props} />;
}
