import { useId, useState, type ReactNode } from 'react';

/** A collapsible card of the profile: closed at first, the title and a summary in its header. */
export function Section(props: { titre: string; resume?: ReactNode; children: ReactNode; className?: string }) {
  const [ouverte, setOuverte] = useState(false);
  const id = useId();
  return (
    <section className={`prf-section carte-verre ${ouverte ? 'ouverte' : ''} ${props.className ?? ''}`}>
      <button type="button" className="prf-entete" aria-expanded={ouverte} aria-controls={id} onClick={() => setOuverte(!ouverte)}>
        <span className="prf-titre">{props.titre}</span>
        {props.resume !== undefined && <span className="prf-resume">{props.resume}</span>}
        <span className="prf-chevron" aria-hidden="true">{ouverte ? '▲' : '▼'}</span>
      </button>
      {ouverte && <div className="prf-corps" id={id}>{props.children}</div>}
    </section>
  );
}

/** A group title between the sections. */
export function TitreGroupe(props: { children: ReactNode }) {
  return <h3 className="prf-groupe">{props.children}</h3>;
}
