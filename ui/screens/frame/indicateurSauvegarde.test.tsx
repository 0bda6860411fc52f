import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { IndicateurSauvegarde } from './BarreHaut';

describe('save pill', () => {
  it.each([
    ['idle', 'Sauvegardé', 'À jour — enregistré'],
    ['saved', 'Sauvegardé', "Enregistré à l'instant"],
    ['echec', '⚠ Non enregistré', "La dernière modification n'a pas pu être enregistrée"],
  ] as const)('in state %s reads %s', (etat, texte, infobulle) => {
    const html = renderToStaticMarkup(<IndicateurSauvegarde etat={etat} tick={1} />);
    expect(html).toContain(texte);
    expect(html).toContain(infobulle.replace(/'/g, '&#x27;'));
    if (etat !== 'echec') expect(html).not.toContain('Non enregistré');
  });
});
