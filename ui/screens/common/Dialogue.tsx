import { useEffect, useRef, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import './dialogue.css';

/**
 * A modal over a blurred dark backdrop that covers the whole window, the sticky top bar and the
 * floating layers included: it is drawn at the end of the page's body, outside the stacking
 * order of the screen that opens it, so nothing behind it can be clicked while it is open.
 * A click on the backdrop closes it only when both the press and the release happened there,
 * so that selecting text inside never closes it by accident.
 */
export function Dialogue(props: {
  onFermer?: () => void;
  etiquette: string;
  largeur?: number;
  className?: string;
  alerte?: boolean;
  children: ReactNode;
}) {
  const pressionSurFond = useRef(false);
  const boite = useRef<HTMLDivElement>(null);
  const { onFermer } = props;
  useEffect(() => {
    boite.current?.focus();
    if (!onFermer) return;
    const surTouche = (e: KeyboardEvent) => {
      if (e.key === 'Escape') onFermer();
    };
    window.addEventListener('keydown', surTouche);
    return () => window.removeEventListener('keydown', surTouche);
  }, [onFermer]);
  const fond = (
    <div
      className="dialogue-fond"
      onMouseDown={(e) => {
        pressionSurFond.current = e.target === e.currentTarget;
      }}
      onMouseUp={(e) => {
        if (pressionSurFond.current && e.target === e.currentTarget) props.onFermer?.();
        pressionSurFond.current = false;
      }}
    >
      <div
        ref={boite}
        tabIndex={-1}
        role={props.alerte ? 'alertdialog' : 'dialog'}
        aria-modal="true"
        aria-label={props.etiquette}
        className={`dialogue carte-verre ${props.className ?? ''}`}
        style={props.largeur ? { maxWidth: props.largeur } : undefined}
      >
        {props.children}
      </div>
    </div>
  );
  // Without a page (a rendering to text), the dialog stays where it is written.
  return typeof document === 'undefined' ? fond : createPortal(fond, document.body);
}
