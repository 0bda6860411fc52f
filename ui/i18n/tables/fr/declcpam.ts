// French texts of the CPAM's declaration of situation and resources: its calendar item (in the
// calendar's namespace, where the model names them), its rhythms, and its profile section.
export const declcpam = {
  cal: {
    declRessourcesT: 'Déclaration de situation et de ressources',
    declRaisonCourrier: 'Vous avez indiqué le rythme écrit sur le courrier de votre CPAM.',
    declRaisonDebut:
      "Les deux premières déclarations qui suivent la reconnaissance de l'invalidité se font tous les trois mois.",
    declRaisonAsi: "Avec l'ASI (allocation supplémentaire d'invalidité), la déclaration se fait tous les trois mois.",
    declRaisonSalaireReduction:
      'Avec un salaire ces douze derniers mois et une réduction prévue sur votre prochaine pension, la déclaration se fait chaque mois.',
    declRaisonSansReduction: 'Vous travaillez sans réduction de votre pension : la déclaration se fait tous les six mois.',
    declRaisonIndependant: 'Avec seulement une activité indépendante, la déclaration se fait une fois par an.',
    declRaisonSansActivite: 'Sans activité professionnelle, la déclaration se fait une fois par an.',
    declRythme: 'Rythme : {rythme}',
    declDerniere: 'Dernière déclaration envoyée : {date}',
    declAucune: 'Dernière déclaration envoyée : pas encore indiquée. « ✓ Fait » la note à la date du jour.',
    declPeriode: 'Période à déclarer : {periode}',
    declPreparer: 'Préparer cette déclaration →',
    declCourrierPrevaut:
      "C'est le courrier de votre CPAM qui fait foi : s'il indique un autre rythme, choisissez-le dans votre profil.",
  },
  declCpam: {
    rythmes: {
      trimestrielDebut: "tous les trois mois (début de l'invalidité)",
      mensuel: 'chaque mois',
      trimestriel: 'tous les trois mois',
      semestriel: 'tous les six mois',
      annuel: 'une fois par an',
    },
    scTitre: 'Déclaration de situation et de ressources',
    intro:
      "La CPAM vous demande de déclarer votre situation et vos ressources à un rythme qui dépend de votre situation. Une déclaration oubliée interrompt le versement de la pension.",
    fldRythme: 'Ma déclaration CPAM : rythme indiqué sur mon courrier',
    selonSituation: 'Selon ma situation ({rythme})',
    hintRythme: "Le courrier de votre CPAM prévaut : s'il indique un autre rythme que celui calculé, choisissez-le ici.",
    fldDerniere: 'Date de ma dernière déclaration envoyée',
    hintDerniere:
      'La suivante se compte à partir de cette date. Le calendrier la met à jour quand vous marquez la déclaration comme faite.',
    prochaine: 'Prochaine déclaration : {date}, pour {periode}.',
  },
};
