// Start-up of the interface: language and direction, theme, global handlers, then the frame.
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { abonner, langueCourante, preparerLangue } from './i18n';
import { EDITION_WEB, annoncerLangue, flouArrierePlanDessine } from './bridge';
import { installerTheme } from './theme/theme';
import { installerEntreeQuitteChamp, installerInterceptionLiens } from './screens/common/liens';
import { marque, titrePage } from './brand/marques';
import { creerSession } from './session';
import { Cadre } from './screens/frame/Cadre';
import { AvisVersion } from './screens/common/AvisVersion';
import { installerTravailleur } from './web/miseAJour';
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
  // The language is chosen (and the direction set) before anything is drawn; a language other
  // than French has its table loaded first, so that the first screen is already in it.
  // The shell's web engine follows it too (date fields), from now and at every change.
  const langue = preparerLangue();
  void annoncerLangue(langueCourante());
  abonner((code) => void annoncerLangue(code));
  installerTheme();
  // Without the blur, the see-through bars and dialog backgrounds are made more opaque (theme).
  if (!flouArrierePlanDessine()) document.documentElement.classList.add('sans-flou');
  installerInterceptionLiens();
  installerEntreeQuitteChamp();
  document.title = titrePage();
  const lien = document.querySelector<HTMLLinkElement>('link[rel="icon"]') ?? document.head.appendChild(document.createElement('link'));
  lien.rel = 'icon';
  lien.href = iconePage();
  // The web edition keeps its files for offline starts and follows its versions.
  if (EDITION_WEB) void installerTravailleur();
  if (langue) void langue.then(() => dessiner(racine));
  else dessiner(racine);
}

function dessiner(racine: HTMLElement): void {
  createRoot(racine).render(
    <StrictMode>
      <Cadre session={creerSession()} />
      {EDITION_WEB && <AvisVersion />}
    </StrictMode>,
  );
}
