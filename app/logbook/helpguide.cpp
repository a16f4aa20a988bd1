/*
 * Shows a fixed getting-started guide in French in a tool dialog: the constructor builds the
 * form's widgets, puts the guide's HTML into its text box once, and ties the close button to
 * close. The guide is a raw string literal, so its text and markup are changed by editing the
 * string itself, with no escaping of quotes or line breaks. It describes menus, shortcuts and
 * behaviour such as Esc emptying the search, which other code does, so a change to those leaves
 * this text out of step until it is edited too.
 */
#include "logbook/helpguide.h"

namespace {
// The order a new user meets things in: the register feeds the flight forms, so it comes first.
const char *const guide = R"(
<h2>Premiers pas avec Tarvelin</h2>

<h3>1. D’abord les avions</h3>
<p>Ouvrez <b>Fichier › Avions</b> (ou le bouton <b>Avions</b> de la barre d’outils) et
ajoutez chaque avion que vous pilotez : son immatriculation, son type et sa société ou son
club. Les formulaires de vol reprennent le type et la société de l’avion choisi. Sur un carnet
vide, <b>Edition › Nouveau</b> ouvre d’abord ce registre.</p>

<h3>2. Puis les vols</h3>
<p><b>Edition › Nouveau</b> ouvre le formulaire « Ajouter un vol » : la date, l’avion, la
durée en minutes, le vol (<b>S</b> en solo, <b>D</b> en instruction) et des commentaires,
puis <b>Ajouter</b>. La grille montre les vols du plus récent au plus ancien.</p>

<h3>3. Choisir un vol</h3>
<p>Cliquez sur le numéro du vol, dans la colonne <b>Num</b> : la case passe en bleu clair et
<b>Modifier</b> et <b>Supprimer</b> deviennent possibles, dans le menu Edition comme dans le
menu du clic droit sur la grille. Un clic dans une autre colonne les retire.</p>

<h3>4. Les totaux et le graphique</h3>
<p>Le bouton <b>Graphiques et heures de vol</b> totalise les heures d’une période (depuis le,
jusqu’au) : tous les vols, les vols en solo ou les vols d’instruction, pour un type d’avion ou
pour tous. <b>Graphique Excel</b> écrit un classeur des heures par année dans vos Documents et
l’ouvre dans votre tableur. Le bouton <b>Calcul d’heures</b> additionne des heures et des
minutes, pour reporter les totaux d’une page de carnet à l’autre.</p>

<h3>5. À côté du carnet papier</h3>
<p><b>Edition › Rechercher…</b> (<b>Ctrl+F</b>) ne montre que les vols où chaque mot tapé se
trouve (avion, type, société, commentaires, sans souci des majuscules ni des accents) ou dont
la date tombe dans l’année, le mois ou le jour tapé (<b>2021</b>, <b>03/2021</b>,
<b>05/03/2021</b>) ; la barre d’état en donne le nombre et les heures. <b>Échap</b> montre de
nouveau tous les vols. Un clic sur le numéro d’un vol puis <b>Maj</b>+clic sur celui d’un autre
choisit les vols entre les deux et en donne le total ; <b>Ctrl+C</b> les copie pour un
tableur.</p>
<p><b>Fichier › Heures antérieures…</b> garde les heures reportées de vos carnets précédents ;
<b>Imprimer…</b> (<b>Ctrl+P</b>) et <b>Exporter en PDF…</b> donnent les vols en pages de carnet,
avec le total de la page, le report des pages précédentes et le total à ce jour.
<b>Edition › Vérifier le carnet…</b> liste les vols qui fausseraient un total (vol autre que S
ou D, avion absent du registre, type vide, durée douteuse, date impossible, vol en double).</p>

<h3>6. Les sauvegardes</h3>
<p>À chaque démarrage, quand le carnet a changé, Tarvelin en fait une copie dans le dossier
<b>Sauvegardes</b> à côté du carnet. Chaque copie est vérifiée ; les 10 plus récentes sont
gardées, ainsi que la plus récente de chacun des 12 derniers mois.</p>
<p><b>Fichier › Sauvegarder le carnet…</b> écrit une copie vérifiée où vous voulez.
<b>Restaurer une sauvegarde…</b> vérifie le fichier choisi, garde d’abord le carnet actuel
dans Sauvegardes, puis le remplace. <b>Exporter les vols…</b> et <b>Importer des vols…</b>
échangent les vols avec un tableur, en fichier CSV.</p>
<p>L’emplacement du carnet et de ses sauvegardes est donné dans <b>? › À propos de
Tarvelin</b>.</p>

<h3>7. Au clavier</h3>
<p><b>Ctrl+N</b> ajoute un vol, <b>Ctrl+Q</b> quitte, <b>F1</b> ouvre cette aide ; les menus
s’ouvrent avec <b>Alt</b> et la lettre soulignée (<b>Alt+O</b> pour le menu <b>Outils</b>, qui
reprend les boutons de la barre d’outils). Dans la grille, les flèches mènent à la case
<b>Num</b> d’un vol : <b>Espace</b> ou <b>Entrée</b> le choisit, <b>Entrée</b> de nouveau
l’ouvre dans « Modifier », <b>Suppr</b> le supprime, la touche <b>Menu</b> ou
<b>Maj+F10</b> ouvre le menu Edition. Dans une date, <b>F4</b> ou <b>Alt+Bas</b> ouvre le
calendrier. Dans un formulaire de vol, <b>Entrée</b> enregistre.</p>
)";
} // namespace

// Nothing is read from the logbook; the dialog only shows text.
HelpGuide::HelpGuide(QWidget *parent)
    : QDialog(parent)
{
    // setupUi comes first: it creates txtGuide and cmdFermer, which the lines below use.
    ui.setupUi(this);
    // A tool window beside the logbook, read while following it: never taken for a form that
    // holds the logbook.
    setWindowFlag(Qt::Tool);
    // fromUtf8 reads the literal's accented letters and typographic quotes as UTF-8; setHtml turns
    // the h2, h3, p and b tags into headings, paragraphs and bold.
    ui.txtGuide->setHtml(QString::fromUtf8(guide));
    // Fermer closes the window the way its title bar does.
    connect(ui.cmdFermer, &QPushButton::clicked, this, &QDialog::close);
}
