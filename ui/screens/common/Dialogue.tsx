import { useEffect, useRef, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import './dialogue.css';

/** The open dialogs, the last one on top: only it answers Escape and holds the keyboard. */
const ouverts: HTMLElement[] = [];

const FOCALISABLES =
  'a[href], button:not([disabled]), input:not([disabled]):not([type="hidden"]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

/** Tab and Shift+Tab cycle through the dialog's own controls instead of leaving it. */
function garderFocus(boite: HTMLElement, e: KeyboardEvent): void {
  const elements = Array.from(boite.querySelectorAll<HTMLElement>(FOCALISABLES)).filter((x) => x.getClientRects().length > 0);
  e.preventDefault();
  if (elements.length === 0) {
    boite.focus();
    return;
  }
  const i = elements.indexOf(document.activeElement as HTMLElement);
  const suivant = e.shiftKey ? (i <= 0 ? elements.length - 1 : i - 1) : i < 0 || i === elements.length - 1 ? 0 : i + 1;
  elements[suivant].focus();
}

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
  const fermer = useRef(onFermer);
  useEffect(() => {
    fermer.current = onFermer;
  }, [onFermer]);
  // Opened: take the focus and the top of the pile; closed: give the focus back to what had it.
  useEffect(() => {
    const moi = boite.current;
    if (!moi) return;
    const avant = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    ouverts.push(moi);
    moi.focus();
    return () => {
      ouverts.splice(ouverts.indexOf(moi), 1);
      if (avant?.isConnected) avant.focus();
    };
  }, []);
  // Caught before anything behind: Escape closes the top-most dialog only, and nothing else
  // (the screen behind sees it as already handled); Tab stays inside it.
  useEffect(() => {
    const surTouche = (e: KeyboardEvent) => {
      const moi = boite.current;
      if (!moi || ouverts[ouverts.length - 1] !== moi) return;
      if (e.key === 'Escape') {
        e.preventDefault();
        e.stopImmediatePropagation();
        fermer.current?.();
      } else if (e.key === 'Tab') {
        garderFocus(moi, e);
      }
    };
    window.addEventListener('keydown', surTouche, true);
    return () => window.removeEventListener('keydown', surTouche, true);
  }, []);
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
