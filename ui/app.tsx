// Start-up of the interface: language and direction, theme, global handlers, then the frame.
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { abonner, initialiserLangue } from './i18n';
import { annoncerLangue } from './bridge';
import { installerTheme } from './theme/theme';
import { installerEntreeQuitteChamp, installerInterceptionLiens } from './screens/common/liens';
import { marque, titrePage } from './brand/marques';
import { creerSession } from './session';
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
  // The shell's web engine follows it too (date fields), from now and at every change.
  void annoncerLangue(initialiserLangue());
  abonner((code) => void annoncerLangue(code));
  installerTheme();
  installerInterceptionLiens();
  installerEntreeQuitteChamp();
  document.title = titrePage();
  const lien = document.querySelector<HTMLLinkElement>('link[rel="icon"]') ?? document.head.appendChild(document.createElement('link'));
  lien.rel = 'icon';
  lien.href = iconePage();
  createRoot(racine).render(
    <StrictMode>
      <Cadre session={creerSession()} />
    </StrictMode>,
  );
}
