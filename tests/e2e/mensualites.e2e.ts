// The dashboard card "Vos prochaines mensualités" in Chromium on the built page, with the browser's
// clock held on 14 December 2026 so that the demonstration case files give known payments; and the
// rolling chart's bubble naming the payment that reads the hovered window.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { MODELES_DEMO, construireDemo } from '../../ui/model/demo';
import { DOSSIER_PAGE, servirPage } from './pages/serveur';
import { ouvrirNavigateur, type Session } from './pages/navigateur';
import { Application } from './pages/application';
import { AVERTISSEMENT_ACCEPTE } from './pages/dossiers';

const NNBSP = '\u202f';
const AUJOURDHUI = new Date(2026, 11, 14, 10, 0, 0);
let serveur: Awaited<ReturnType<typeof servirPage>>;
let session: Session;
let app: Application;
const captures = process.env.KERMELA_CAPTURES;

async function capture(nom: string) {
  if (captures) await app.page.screenshot({ path: join(captures, `mensualites-${nom}.png`), fullPage: true });
}

function ouvrirDemo(i: number): Promise<void> {
  return app.ouvrirDemo(i);
}

function carte() {
  return app.page.getByRole('region', { name: 'Vos prochaines mensualités' });
}

/** Each payment of the card as a person reads it: its parts joined by " | ". */
function paiements(): Promise<string[]> {
  return carte().locator('li').evaluateAll((lis) => lis.map((li) => (li as HTMLElement).innerText.trim().split(/\s*\n\s*/).join(' | ')));
}

beforeAll(async () => {
  if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) throw new Error('Build the page first: npx vite build');
  serveur = await servirPage();
  session = await ouvrirNavigateur({ hauteur: 1100 });
  // Date.now and new Date() give this moment; timers still run.
  await session.page.clock.setFixedTime(AUJOURDHUI);
  app = new Application(session.page);
});

beforeEach(async () => {
  await app.repartir(serveur.url, AVERTISSEMENT_ACCEPTE);
});

afterAll(async () => {
  await session?.fermer();
  await serveur?.fermer();
});

describe('next payments card', () => {
  it('demonstration 13 (2 250 € counted each month of 2026 against 24 000 €): the February payment reads the whole of 2026', async () => {
    await ouvrirDemo(13);
    await expect(paiements()).resolves.toEqual([
      `Janvier 2027 | réduction ≈ 31,25 €/mois | revenus de déc. 2025 à nov. 2026 | comptés : 24${NNBSP}750 € / plafond 24${NNBSP}000 €`,
      `Février 2027 | réduction ≈ 125,00 €/mois | revenus de janv. 2026 à déc. 2026 | comptés : 27${NNBSP}000 € / plafond 24${NNBSP}000 €`,
      `Mars 2027 | réduction ≈ 31,25 €/mois | revenus de févr. 2026 à janv. 2027 | comptés : 24${NNBSP}750 € / plafond 24${NNBSP}000 €`,
    ]);
    await expect(carte().textContent()).resolves.toContain('la notification de la CPAM fait foi');
    await carte().scrollIntoViewIfNeeded();
    await capture('demo13');
  });

  it('demonstration 0, under its ceiling, expects three full payments', async () => {
    await ouvrirDemo(0);
    const p = await paiements();
    expect(p.map((l) => l.split(' | ').slice(0, 2).join(' | '))).toEqual([
      'Janvier 2027 | versement complet', 'Février 2027 | versement complet', 'Mars 2027 | versement complet',
    ]);
    expect(p[0]).toContain(`revenus de déc. 2025 à nov. 2026 | comptés : 19${NNBSP}613 € / plafond 22${NNBSP}200 €`);
  });

  it('shows three payments with their windows on every demonstration of salaried origin, and only a note on the others', async () => {
    for (let i = 0; i < MODELES_DEMO.length; i++) {
      await ouvrirDemo(i);
      const salariee = construireDemo(i, AUJOURDHUI).profil.pensionOrigine === 'salarie';
      const p = await paiements();
      if (salariee) {
        expect(p, `demonstration ${i}`).toHaveLength(3);
        for (const l of p) expect(l, `demonstration ${i}`).toMatch(/^\S+ 2027 \| (.+ \| )?revenus de \S+ 202\d à \S+ 202\d \| comptés : /);
      } else {
        expect(p, `demonstration ${i}`).toEqual([]);
        await expect(carte().textContent()).resolves.toContain('Ce calcul ne s\'applique pas à votre dossier.');
        if (i === 3) {
          await carte().scrollIntoViewIfNeeded();
          await capture('demo3-independant');
        }
      }
    }
  });
});

describe('rolling chart', () => {
  it('hovering this month names the payment of two months later', async () => {
    await ouvrirDemo(13);
    await app.page.getByRole('tab', { name: 'Synthèse', exact: true }).click();
    await app.page.getByRole('button', { name: /12 mois glissants/ }).click();
    const courbe = app.page.locator('svg.courbe-glissante');
    const cadre = (await courbe.boundingBox())!;
    // The default window shows thirteen months ending with this one: the middle of its last column.
    const x = cadre.x + (cadre.width * (10 + (12.5 * 658) / 13)) / 680;
    await app.page.mouse.move(x, cadre.y + cadre.height / 2);
    const bulle = courbe.locator('.graphe-bulle');
    await expect(bulle.textContent()).resolves.toContain('Mensualité de Février 2027 : calculée sur ces 12 mois');
    await expect(app.page.getByText(/Fenêtre 12 mois : /).textContent()).resolves.toMatch(/Janv?\S* 2026 → D[ée]c\S* 2026/);
    await capture('survol');
  });
});
