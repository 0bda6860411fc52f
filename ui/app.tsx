// Start-up of the interface: language and direction, theme, global handlers, then the frame.
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { initialiserLangue, traduireBrut } from './i18n';
import { installerTheme } from './theme/theme';
import { installerEntreeQuitteChamp, installerInterceptionLiens } from './screens/common/liens';
import { configurerTextes } from './store';
import { marque, nomMarque, titrePage } from './brand/marques';
import { Cadre } from './screens/frame/Cadre';
import logoJauge from '../assets/logo-jauge.svg';
import logoDemiCadran from '../assets/logo-demi-cadran.svg';
import icone from '../assets/icon.svg';
import './theme/theme.css';

function iconePage(): string {
  if (marque.logo === 'demi-cadran') return logoDemiCadran;
  if (marque.logo === 'icone') return icone;
  return logoJauge;
}

export function demarrer(racine: HTMLElement): void {
  // The language is chosen (and the direction set) before anything is drawn.
  initialiserLangue();
  installerTheme();
  installerInterceptionLiens();
  installerEntreeQuitteChamp();
  // The persistence layer's messages come from the same tables as the screens.
  configurerTextes({
    marque: nomMarque(),
    traduire: (cle, valeurs) => {
      const v = traduireBrut(cle, valeurs);
      return typeof v === 'string' ? v : cle;
    },
  });
  document.title = titrePage();
  const lien = document.querySelector<HTMLLinkElement>('link[rel="icon"]') ?? document.head.appendChild(document.createElement('link'));
  lien.rel = 'icon';
  lien.href = iconePage();
  createRoot(racine).render(
    <StrictMode>
      <Cadre />
    </StrictMode>,
  );
}
