import { useCallback, useEffect, useRef, useState } from 'react';
import './commun.css';

export const DUREE_TOAST_MS = 4200;

/** One toast at a time: a new message replaces the one shown and restarts the delay. */
export function useToast(): [string | null, (message: string) => void] {
  const [message, setMessage] = useState<string | null>(null);
  const minuterie = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const montrer = useCallback((m: string) => {
    clearTimeout(minuterie.current);
    setMessage(m);
    minuterie.current = setTimeout(() => setMessage(null), DUREE_TOAST_MS);
  }, []);
  useEffect(() => () => clearTimeout(minuterie.current), []);
  return [message, montrer];
}

export function Toast(props: { message: string | null }) {
  if (!props.message) return null;
  return (
    <div className="toast" role="status" aria-live="polite">
      {props.message}
    </div>
  );
}
