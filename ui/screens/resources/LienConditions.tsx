import { marque, urlConditions } from '../../brand/marques';

/** Link to the conditions page of the product web site, shown as "domain/conditions". */
export function LienConditions() {
  return (
    <a href={urlConditions()} target="_blank" rel="noopener noreferrer">
      {marque.domaine}/conditions
    </a>
  );
}

export function BandeauTraduction(props: { texte: string; visible: boolean }) {
  if (!props.visible) return null;
  return <div className="bandeau-traduction">{props.texte}</div>;
}
