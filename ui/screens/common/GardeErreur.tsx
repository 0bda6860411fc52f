import { Component, type ReactNode } from 'react';
import { t } from '../../i18n';
import './commun.css';

/**
 * Keeps a failing screen from taking the whole window down: the frame, its saving and the other
 * tabs go on working, and the user is told plainly. The case file itself is untouched.
 */
export class GardeErreur extends Component<{ cle: string; children: ReactNode }, { erreur: string | null; cle: string }> {
  state = { erreur: null as string | null, cle: this.props.cle };

  static getDerivedStateFromError(e: unknown) {
    return { erreur: e instanceof Error ? e.message : String(e) };
  }

  static getDerivedStateFromProps(p: { cle: string }, s: { erreur: string | null; cle: string }) {
    // Another tab or another case file gets a fresh chance.
    return p.cle !== s.cle ? { erreur: null, cle: p.cle } : null;
  }

  render() {
    if (this.state.erreur === null) return this.props.children;
    return (
      <section className="garde-erreur carte-verre" role="alert">
        <h2>{t('commun.erreurEcranTitre')}</h2>
        <p>{t('commun.erreurEcranTexte')}</p>
        <p className="garde-detail">{this.state.erreur}</p>
      </section>
    );
  }
}
