<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AboutWindow</name>
    <message>
        <source>Copyright © 2025 Quorvane. All rights reserved.</source>
        <translation>Copyright © 2025 Quorvane. Tous droits réservés.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Open default email application to compose an email</source>
        <translation>Écrire un courriel avec la messagerie par défaut</translation>
    </message>
    <message>
        <source>Open default web browser and go to applications&apos; website</source>
        <translation>Ouvrir le site de l’application dans le navigateur par défaut</translation>
    </message>
</context>
<context>
    <name>AddRemoveButtons</name>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>Unable to create folder &quot;%1&quot;</source>
        <translation>Impossible de créer le dossier «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>There was an error when creating the database.</source>
        <translation>Une erreur s’est produite lors de la création de la base de données.</translation>
    </message>
    <message>
        <source>There is no home folder to keep the decisions in.</source>
        <translation>Il n’y a pas de dossier personnel où conserver les décisions.</translation>
    </message>
    <message>
        <source>The verdict history could not be read, so a new one was started. The old file was kept as &quot;%1&quot;.</source>
        <translation>L’historique des verdicts n’a pas pu être lu, un nouvel historique a donc été commencé. L’ancien fichier a été conservé sous le nom «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>The verdict history cannot be kept in &quot;%1&quot;, so no history is kept until the next start.</source>
        <translation>L’historique des verdicts ne peut pas être tenu dans «&#xa0;%1&#xa0;»&#xa0;; aucun historique n’est donc tenu jusqu’au prochain démarrage.</translation>
    </message>
</context>
<context>
    <name>AskWindow</name>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
</context>
<context>
    <name>Backups</name>
    <message>
        <source>The folder &quot;%1&quot; cannot be created.</source>
        <translation>Le dossier «&#xa0;%1&#xa0;» ne peut pas être créé.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be made private.</source>
        <translation>Le dossier «&#xa0;%1&#xa0;» ne peut pas être rendu privé.</translation>
    </message>
    <message>
        <source>The backup file cannot be created: %1</source>
        <translation>Le fichier de sauvegarde ne peut pas être créé&#xa0;: %1</translation>
    </message>
    <message>
        <source>The backup file cannot be renamed.</source>
        <translation>Le fichier de sauvegarde ne peut pas être renommé.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2</source>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être ouvert&#xa0;: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: it fails the integrity check.</source>
        <translation>«&#xa0;%1&#xa0;» est endommagé&#xa0;: il échoue au contrôle d’intégrité.</translation>
    </message>
    <message>
        <source>The database is not open.</source>
        <translation>La base de données n’est pas ouverte.</translation>
    </message>
    <message>
        <source>The current decisions could not be saved first: %1</source>
        <translation>Les décisions actuelles n’ont pas pu être sauvegardées au préalable&#xa0;: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read.</source>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être lu.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a database.</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas une base de données.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: %2</source>
        <translation>«&#xa0;%1&#xa0;» est endommagé&#xa0;: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a backup of %2&apos;s decisions.</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas une sauvegarde des décisions de %2.</translation>
    </message>
</context>
<context>
    <name>BalanceBar</name>
    <message>
        <source>Balance: pros %1, cons %2</source>
        <translation>Équilibre&#xa0;: pour %1, contre %2</translation>
    </message>
</context>
<context>
    <name>DataCommands</name>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>Document PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation>Markdown (*.md)</translation>
    </message>
    <message>
        <source>CSV spreadsheet (*.csv)</source>
        <translation>Tableau CSV (*.csv)</translation>
    </message>
    <message>
        <source>Export Decision</source>
        <translation>Exporter la décision</translation>
    </message>
    <message>
        <source>The decision could not be exported to &quot;%1&quot;.
%2</source>
        <translation>La décision n’a pas pu être exportée vers «&#xa0;%1&#xa0;».
%2</translation>
    </message>
    <message>
        <source>Export All Decisions</source>
        <translation>Exporter toutes les décisions</translation>
    </message>
    <message>
        <source>No database.</source>
        <translation>Aucune base de données.</translation>
    </message>
    <message>
        <source>The decisions could not be exported to &quot;%1&quot;.
%2</source>
        <translation>Les décisions n’ont pas pu être exportées vers «&#xa0;%1&#xa0;».
%2</translation>
    </message>
    <message>
        <source>Import Decisions</source>
        <translation>Importer des décisions</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be imported.
%2
Nothing was imported.</source>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être importé.
%2
Rien n’a été importé.</translation>
    </message>
    <message>
        <source>The decisions could not be stored.
%1
Nothing was imported.</source>
        <translation>Les décisions n’ont pas pu être enregistrées.
%1
Rien n’a été importé.</translation>
    </message>
    <message numerus="yes">
        <source>%n decision(s) imported.</source>
        <translation>
            <numerusform>%n décision importée.</numerusform>
            <numerusform>%n décisions importées.</numerusform>
        </translation>
    </message>
    <message>
        <source>The backup was not restored.
%1</source>
        <translation>La sauvegarde n’a pas été restaurée.
%1</translation>
    </message>
    <message>
        <source>%1 export (*.json)</source>
        <translation>Export %1 (*.json)</translation>
    </message>
    <message>
        <source>Exporting all decisions…</source>
        <translation>Exportation de toutes les décisions…</translation>
    </message>
    <message>
        <source>Importing decisions…</source>
        <translation>Importation des décisions…</translation>
    </message>
    <message>
        <source>Restoring the backup…</source>
        <translation>Restauration de la sauvegarde…</translation>
    </message>
</context>
<context>
    <name>DataTransfer</name>
    <message>
        <source>%1 is not a list.</source>
        <translation>%1 n’est pas une liste.</translation>
    </message>
    <message>
        <source>%1, reason %2</source>
        <translation>%1, raison %2</translation>
    </message>
    <message>
        <source>%1 needs a text &quot;reason&quot; and a text &quot;rating&quot;.</source>
        <translation>%1 doit avoir un texte «&#xa0;reason&#xa0;» et un texte «&#xa0;rating&#xa0;».</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 est vide.</translation>
    </message>
    <message>
        <source>%1 holds a line break.</source>
        <translation>%1 contient un saut de ligne.</translation>
    </message>
    <message>
        <source>%1 has the rating &quot;%2&quot;; a rating is empty or a whole number from 1 to 10.</source>
        <translation>%1 a la note «&#xa0;%2&#xa0;»&#xa0;; une note est vide ou un nombre entier de 1 à 10.</translation>
    </message>
    <message>
        <source>The file is not a JSON document (%1 at byte %2).</source>
        <translation>Le fichier n’est pas un document JSON (%1 à l’octet %2).</translation>
    </message>
    <message>
        <source>The document is not a JSON object.</source>
        <translation>Le document n’est pas un objet JSON.</translation>
    </message>
    <message>
        <source>The document&apos;s &quot;format&quot; is not %1; this version reads only format %1.</source>
        <translation>Le «&#xa0;format&#xa0;» du document n’est pas %1&#xa0;; cette version ne lit que le format %1.</translation>
    </message>
    <message>
        <source>The document&apos;s &quot;decisions&quot; is not a list.</source>
        <translation>Les «&#xa0;decisions&#xa0;» du document ne sont pas une liste.</translation>
    </message>
    <message>
        <source>Decision %1</source>
        <translation>Décision %1</translation>
    </message>
    <message>
        <source>%1 needs a text &quot;name&quot; and a text &quot;notes&quot;.</source>
        <translation>%1 doit avoir un texte «&#xa0;name&#xa0;» et un texte «&#xa0;notes&#xa0;».</translation>
    </message>
    <message>
        <source>%1 has an empty name.</source>
        <translation>%1 a un nom vide.</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;</source>
        <translation>%1 «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>%1, pros</source>
        <translation>%1, pour</translation>
    </message>
    <message>
        <source>%1, cons</source>
        <translation>%1, contre</translation>
    </message>
    <message>
        <source>The file is larger than 100 MiB.</source>
        <translation>Le fichier dépasse 100&#xa0;Mio.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Le fichier ne peut pas être lu&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 has an invalid character (a lone surrogate) in its &quot;%2&quot;.</source>
        <translation>%1 a un caractère non valide (un demi-codet isolé) dans «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>%1, day %2</source>
        <translation>%1, jour %2</translation>
    </message>
    <message>
        <source>%1 needs a text &quot;day&quot; and the numbers &quot;pros&quot;, &quot;cons&quot; and &quot;margin&quot;.</source>
        <translation>%1 doit avoir un texte «&#xa0;day&#xa0;» et les nombres «&#xa0;pros&#xa0;», «&#xa0;cons&#xa0;» et «&#xa0;margin&#xa0;».</translation>
    </message>
    <message>
        <source>%1 has the day &quot;%2&quot;; a day is written YYYY-MM-DD.</source>
        <translation>%1 a le jour «&#xa0;%2&#xa0;»&#xa0;; un jour s’écrit AAAA-MM-JJ.</translation>
    </message>
    <message>
        <source>%1 is not later than the day before it.</source>
        <translation>%1 n’est pas postérieur au jour qui le précède.</translation>
    </message>
    <message>
        <source>%1 has a total that is not a whole number from 0 up.</source>
        <translation>%1 a un total qui n’est pas un nombre entier à partir de 0.</translation>
    </message>
    <message>
        <source>%1 has a margin that is not a whole number from 0 to 100.</source>
        <translation>%1 a une marge qui n’est pas un nombre entier de 0 à 100.</translation>
    </message>
    <message>
        <source>%1, history</source>
        <translation>%1, historique</translation>
    </message>
    <message>
        <source>It is a folder, a pipe or a device, not a file.</source>
        <translation>C’est un dossier, un tube ou un périphérique, pas un fichier.</translation>
    </message>
</context>
<context>
    <name>DecisionExport</name>
    <message>
        <source>(no rating)</source>
        <translation>(sans note)</translation>
    </message>
    <message>
        <source>(%1/10)</source>
        <translation>(%1/10)</translation>
    </message>
    <message>
        <source>None.</source>
        <translation>Aucun.</translation>
    </message>
    <message>
        <source>Pros</source>
        <translation>Pour</translation>
    </message>
    <message>
        <source>Cons</source>
        <translation>Contre</translation>
    </message>
    <message>
        <source>Pros total %1, cons total %2.</source>
        <translation>Total pour&#xa0;: %1, total contre&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Exported %1</source>
        <translation>Exporté le %1</translation>
    </message>
</context>
<context>
    <name>DecisionHistory</name>
    <message>
        <source>&quot;%1&quot; cannot be undone: the decisions were changed since.</source>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être annulé&#xa0;: les décisions ont été modifiées depuis.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be redone: the decisions were changed since.</source>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être rétabli&#xa0;: les décisions ont été modifiées depuis.</translation>
    </message>
    <message>
        <source>New Decision</source>
        <translation>Nouvelle décision</translation>
    </message>
    <message>
        <source>Edit Decision</source>
        <translation>Modifier la décision</translation>
    </message>
    <message>
        <source>Delete Decision</source>
        <translation>Supprimer la décision</translation>
    </message>
    <message>
        <source>New Reason</source>
        <translation>Nouvelle raison</translation>
    </message>
    <message>
        <source>Edit Reason</source>
        <translation>Modifier la raison</translation>
    </message>
    <message>
        <source>Delete Reason</source>
        <translation>Supprimer la raison</translation>
    </message>
    <message>
        <source>Delete Reasons</source>
        <translation>Supprimer les raisons</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importation</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Annuler&#xa0;: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Rétablir&#xa0;: %1</translation>
    </message>
    <message>
        <source>Undoing &quot;%1&quot;…</source>
        <translation>Annulation de «&#xa0;%1&#xa0;»…</translation>
    </message>
    <message>
        <source>Redoing &quot;%1&quot;…</source>
        <translation>Rétablissement de «&#xa0;%1&#xa0;»…</translation>
    </message>
</context>
<context>
    <name>DecisionPrinter</name>
    <message>
        <source>&lt;p&gt;None.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Aucun.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>no rating</source>
        <translation>sans note</translation>
    </message>
    <message>
        <source>Pros</source>
        <translation>Pour</translation>
    </message>
    <message>
        <source>Cons</source>
        <translation>Contre</translation>
    </message>
    <message>
        <source>&lt;p&gt;Pros total %1, cons total %2.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Total pour&#xa0;: %1, total contre&#xa0;: %2.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>%1 (continued)</source>
        <comment>a list&apos;s heading</comment>
        <translation>%1 (suite)</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>Verdict history</source>
        <translation>Historique du verdict</translation>
    </message>
</context>
<context>
    <name>DecisionTable</name>
    <message>
        <source>Some text of decision &quot;%1&quot; is not valid UTF-8. Saving replaces the unreadable characters with &quot;%2&quot;. Repair and save?</source>
        <translation>Un texte de la décision «&#xa0;%1&#xa0;» n’est pas en UTF-8 valide. L’enregistrement remplace les caractères illisibles par «&#xa0;%2&#xa0;». Réparer et enregistrer&#xa0;?</translation>
    </message>
</context>
<context>
    <name>DecisionWindow</name>
    <message>
        <source>A decision of that name already exists, please choose another.</source>
        <translation>Une décision de ce nom existe déjà, veuillez en choisir un autre.</translation>
    </message>
    <message>
        <source>Decision</source>
        <translation>Décision</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Create a new decision</source>
        <translation>Créer une décision</translation>
    </message>
    <message>
        <source>Edit decision</source>
        <translation>Modifier la décision</translation>
    </message>
    <message>
        <source>You need to supply a decision.</source>
        <translation>Veuillez saisir une décision.</translation>
    </message>
    <message>
        <source>New Decision</source>
        <translation>Nouvelle décision</translation>
    </message>
    <message>
        <source>Edit Decision</source>
        <translation>Modifier la décision</translation>
    </message>
</context>
<context>
    <name>DecisionsOverviewModel</name>
    <message>
        <source>%1%</source>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>%1: no reasons</source>
        <translation>%1&#xa0;: aucune raison</translation>
    </message>
    <message>
        <source>%1: In favour by %2%</source>
        <translation>%1&#xa0;: pour, avec une marge de %2&#xa0;%</translation>
    </message>
    <message>
        <source>%1: Against by %2%</source>
        <translation>%1&#xa0;: contre, avec une marge de %2&#xa0;%</translation>
    </message>
    <message>
        <source>%1: Undecided</source>
        <translation>%1&#xa0;: indécis</translation>
    </message>
    <message>
        <source>%1, last changed %2</source>
        <translation>%1, modifiée le %2</translation>
    </message>
    <message>
        <source>d MMMM yyyy</source>
        <translation>d MMMM yyyy</translation>
    </message>
    <message>
        <source>Decision</source>
        <translation>Décision</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Margin</source>
        <translation>Marge</translation>
    </message>
    <message>
        <source>Pros</source>
        <translation>Pour</translation>
    </message>
    <message>
        <source>Cons</source>
        <translation>Contre</translation>
    </message>
    <message>
        <source>Reasons</source>
        <translation>Raisons</translation>
    </message>
    <message>
        <source>Last changed</source>
        <translation>Dernière modification</translation>
    </message>
    <message numerus="yes">
        <source>%1, pros %2 stars, cons %3 stars, %n reason(s)</source>
        <translation>
            <numerusform>%1, pour %2 étoiles, contre %3 étoiles, %n raison</numerusform>
            <numerusform>%1, pour %2 étoiles, contre %3 étoiles, %n raisons</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DecisionsOverviewWindow</name>
    <message>
        <source>Decisions Overview</source>
        <translation>Vue d’ensemble des décisions</translation>
    </message>
    <message>
        <source>Filter by name</source>
        <translation>Filtrer par nom</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>Decisions</source>
        <translation>Décisions</translation>
    </message>
</context>
<context>
    <name>DetailsPane</name>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Click or press Return to edit the decision and its notes</source>
        <translation>Cliquez ou appuyez sur Entrée pour modifier la décision et ses notes</translation>
    </message>
    <message>
        <source>1 star</source>
        <translation>1 étoile</translation>
    </message>
    <message numerus="yes">
        <source>%n stars</source>
        <translation>
            <numerusform>%n étoile</numerusform>
            <numerusform>%n étoiles</numerusform>
        </translation>
    </message>
    <message>
        <source>Pros: %1</source>
        <translation>Pour&#xa0;: %1</translation>
    </message>
    <message>
        <source>Cons: %1</source>
        <translation>Contre&#xa0;: %1</translation>
    </message>
    <message>
        <source>No notes yet. Click here to write some.</source>
        <translation>Pas encore de notes. Cliquez ici pour en écrire.</translation>
    </message>
</context>
<context>
    <name>EditButton</name>
    <message>
        <source>Edit decision</source>
        <translation>Modifier la décision</translation>
    </message>
</context>
<context>
    <name>EditorCommands</name>
    <message>
        <source>Delete decision &quot;%1&quot;, are you sure?</source>
        <translation>Supprimer la décision «&#xa0;%1&#xa0;»&#xa0;?</translation>
    </message>
    <message>
        <source>There were errors while deleting reasons.</source>
        <translation>Des erreurs sont survenues lors de la suppression des raisons.</translation>
    </message>
</context>
<context>
    <name>EditorWindow</name>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <extracomment>Editor window title: the editor&apos;s purpose, then the application&apos;s name.</extracomment>
        <translation>%1 — %2</translation>
    </message>
</context>
<context>
    <name>FirstLaunchWindow</name>
    <message>
        <source>Create a decision using the +/- buttons along the top of the window.

You can then add &apos;reasons&apos; by using the corresponding +/- buttons beneath the Pro and Con lists.

Once you have created reasons, double-click on them to edit.</source>
        <translation>Créez une décision avec les boutons +/− en haut de la fenêtre.

Ajoutez ensuite des «&#xa0;raisons&#xa0;» avec les boutons +/− sous les listes Pour et Contre.

Double-cliquez sur une raison pour la modifier.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Add/remove entry</source>
        <translation>Ajouter/retirer une entrée</translation>
    </message>
    <message>
        <source>Pros</source>
        <translation>Pour</translation>
    </message>
    <message>
        <source>Cons</source>
        <translation>Contre</translation>
    </message>
    <message>
        <source>No pros yet — press + below to add one</source>
        <translation>Aucune raison pour — appuyez sur + ci-dessous pour en ajouter une</translation>
    </message>
    <message>
        <source>No cons yet — press + below to add one</source>
        <translation>Aucune raison contre — appuyez sur + ci-dessous pour en ajouter une</translation>
    </message>
    <message>
        <source>No decisions yet — press + at the top to add one</source>
        <translation>Aucune décision — appuyez sur + en haut pour en créer une</translation>
    </message>
</context>
<context>
    <name>MenuBar1</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>New decision</source>
        <translation>Nouvelle décision</translation>
    </message>
    <message>
        <source>Edit decision</source>
        <translation>Modifier la décision</translation>
    </message>
    <message>
        <source>Delete decision</source>
        <translation>Supprimer la décision</translation>
    </message>
    <message>
        <source>New pro reason</source>
        <translation>Nouvelle raison pour</translation>
    </message>
    <message>
        <source>Edit pro reason</source>
        <translation>Modifier la raison pour</translation>
    </message>
    <message>
        <source>Delete pro reason</source>
        <translation>Supprimer la raison pour</translation>
    </message>
    <message>
        <source>New con reason</source>
        <translation>Nouvelle raison contre</translation>
    </message>
    <message>
        <source>Edit con reason</source>
        <translation>Modifier la raison contre</translation>
    </message>
    <message>
        <source>Delete con reason</source>
        <translation>Supprimer la raison contre</translation>
    </message>
    <message>
        <source>Export Decision…</source>
        <translation>Exporter la décision…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Imprimer…</translation>
    </message>
    <message>
        <source>Export All…</source>
        <translation>Tout exporter…</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>Importer…</translation>
    </message>
    <message>
        <source>Restore from Backup…</source>
        <translation>Restaurer une sauvegarde…</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>Decisions Overview…</source>
        <translation>Vue d’ensemble des décisions…</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>Afficher les détails</translation>
    </message>
    <message>
        <source>Verdict History…</source>
        <translation>Historique du verdict…</translation>
    </message>
</context>
<context>
    <name>MessageWindow</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Database error: no database is open.</source>
        <translation>Erreur de base de données&#xa0;: aucune base n’est ouverte.</translation>
    </message>
    <message>
        <source>Database error: %1
%2</source>
        <translation>Erreur de base de données&#xa0;: %1
%2</translation>
    </message>
</context>
<context>
    <name>PrefsWindow</name>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Show app window when app starts</source>
        <translation>Afficher la fenêtre au démarrage</translation>
    </message>
    <message>
        <source>Confirm deletions</source>
        <translation>Confirmer les suppressions</translation>
    </message>
    <message>
        <source>Play sound when changing rating stars</source>
        <translation>Son au changement de note</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Start app when you log in</source>
        <translation>Lancer à l’ouverture de session</translation>
    </message>
</context>
<context>
    <name>ReasonRow</name>
    <message>
        <source>Rated %1 out of %2</source>
        <translation>Noté %1 sur %2</translation>
    </message>
    <message>
        <source>%1, rated %2 out of %3</source>
        <translation>%1, noté %2 sur %3</translation>
    </message>
    <message>
        <source>Not rated</source>
        <translation>Non noté</translation>
    </message>
    <message>
        <source>%1, not rated</source>
        <translation>%1, non noté</translation>
    </message>
</context>
<context>
    <name>ReasonWindow</name>
    <message>
        <source>Rating</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Raison</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Edit pro reason</source>
        <translation>Modifier la raison pour</translation>
    </message>
    <message>
        <source>Edit con reason</source>
        <translation>Modifier la raison contre</translation>
    </message>
    <message>
        <source>Create a new pro reason</source>
        <translation>Créer une raison pour</translation>
    </message>
    <message>
        <source>Create a new con reason</source>
        <translation>Créer une raison contre</translation>
    </message>
    <message>
        <source>You need to supply a reason.</source>
        <translation>Veuillez saisir une raison.</translation>
    </message>
    <message>
        <source>You need to supply a rating.</source>
        <translation>Veuillez choisir une note.</translation>
    </message>
    <message>
        <source>Edit Pro Reason</source>
        <translation>Modifier une raison pour</translation>
    </message>
    <message>
        <source>Edit Con Reason</source>
        <translation>Modifier une raison contre</translation>
    </message>
    <message>
        <source>New Pro Reason</source>
        <translation>Nouvelle raison pour</translation>
    </message>
    <message>
        <source>New Con Reason</source>
        <translation>Nouvelle raison contre</translation>
    </message>
</context>
<context>
    <name>RestoreWindow</name>
    <message>
        <source> (before restore)</source>
        <translation> (avant restauration)</translation>
    </message>
    <message>
        <source>Restore from Backup</source>
        <translation>Restaurer une sauvegarde</translation>
    </message>
    <message>
        <source>Choose a backup to restore. It replaces all current decisions, which are saved as a backup first.</source>
        <translation>Choisissez une sauvegarde à restaurer. Elle remplace toutes les décisions actuelles, qui sont d’abord sauvegardées.</translation>
    </message>
    <message>
        <source>The last automatic backup failed: %1</source>
        <translation>La dernière sauvegarde automatique a échoué&#xa0;: %1</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>Decisions</source>
        <translation>Décisions</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>illisible</translation>
    </message>
    <message>
        <source>No backups yet.</source>
        <translation>Aucune sauvegarde pour l’instant.</translation>
    </message>
    <message>
        <source>Restore the backup of %1? All current decisions are replaced by the backup&apos;s, and the changes made so far can no longer be undone.</source>
        <translation>Restaurer la sauvegarde du %1&#xa0;? Toutes les décisions actuelles seront remplacées par celles de la sauvegarde, et les modifications faites jusqu’ici ne pourront plus être annulées.</translation>
    </message>
</context>
<context>
    <name>StarRow</name>
    <message>
        <source>Rating</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>UserManual</name>
    <message>
        <source>Unable to open the user manual.</source>
        <translation>Impossible d’ouvrir le manuel.</translation>
    </message>
    <message>
        <source>User manual was not found, it is missing.</source>
        <translation>Le manuel est introuvable, il manque.</translation>
    </message>
    <message>
        <source>Unable to open the user manual.
You can open it yourself: %1</source>
        <translation>Impossible d’ouvrir le manuel.
Vous pouvez l’ouvrir vous-même&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>Verdict</name>
    <message>
        <source>In favour of &quot;%1&quot; by a margin of %2%</source>
        <translation>En faveur de «&#xa0;%1&#xa0;» avec une marge de %2&#xa0;%</translation>
    </message>
    <message>
        <source>Currently against &quot;%1&quot; by a margin of %2%</source>
        <translation>Actuellement contre «&#xa0;%1&#xa0;» avec une marge de %2&#xa0;%</translation>
    </message>
    <message>
        <source>Undecided about &quot;%1&quot;</source>
        <translation>Indécis sur «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Any one rating changed would decide this.</source>
        <translation>Changer une seule note suffirait à trancher.</translation>
    </message>
    <message>
        <source>No single rating change alters this verdict.</source>
        <translation>Aucun changement d’une seule note ne modifie ce verdict.</translation>
    </message>
    <message>
        <source>having no rating</source>
        <translation>l’absence de note</translation>
    </message>
    <message>
        <source>Undecided if &quot;%1&quot; were rated %2 instead of %3</source>
        <translation>Indécis si «&#xa0;%1&#xa0;» était noté %2 au lieu de %3</translation>
    </message>
    <message>
        <source>In favour</source>
        <translation>Pour</translation>
    </message>
    <message>
        <source>Against</source>
        <translation>Contre</translation>
    </message>
    <message>
        <source>Undecided</source>
        <translation>Indécis</translation>
    </message>
</context>
<context>
    <name>VerdictChart</name>
    <message>
        <source>%1%</source>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>in favour by %1%</source>
        <translation>%1&#xa0;% pour</translation>
    </message>
    <message>
        <source>against by %1%</source>
        <translation>%1&#xa0;% contre</translation>
    </message>
    <message>
        <source>undecided</source>
        <translation>indécis</translation>
    </message>
    <message>
        <source>Verdict history chart</source>
        <translation>Graphique de l’historique du verdict</translation>
    </message>
    <message>
        <source>No verdict history</source>
        <translation>Aucun historique du verdict</translation>
    </message>
    <message>
        <source>Margin on one day, from %1 on %2 to %3 on %4</source>
        <translation>Marge sur un jour&#xa0;: %1 le %2, %3 le %4</translation>
    </message>
    <message numerus="yes">
        <source>Margin over %n days, from %1 on %2 to %3 on %4</source>
        <translation>
            <numerusform>Marge sur %n jour&#xa0;: %1 le %2, %3 le %4</numerusform>
            <numerusform>Marge sur %n jours&#xa0;: %1 le %2, %3 le %4</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>VerdictHistoryWindow</name>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Image PNG (*.png)</translation>
    </message>
    <message>
        <source>Verdict History</source>
        <translation>Historique du verdict</translation>
    </message>
    <message>
        <source>Export PNG…</source>
        <translation>Exporter en PNG…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Verdict History — %1</source>
        <translation>Historique du verdict — %1</translation>
    </message>
    <message>
        <source>Choose a decision to see how its verdict moved.</source>
        <translation>Choisissez une décision pour voir comment son verdict a évolué.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no history yet. Its verdict is kept for every day it changes; the chart shows from the second day.</source>
        <translation>«&#xa0;%1&#xa0;» n’a pas encore d’historique. Son verdict est conservé pour chaque jour où il change&#xa0;; le graphique apparaît à partir du deuxième jour.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a history of one day so far (%2). The chart shows from the second day.</source>
        <translation>«&#xa0;%1&#xa0;» n’a pour l’instant qu’un jour d’historique (%2). Le graphique apparaît à partir du deuxième jour.</translation>
    </message>
    <message>
        <source>Export PNG</source>
        <translation>Exporter en PNG</translation>
    </message>
    <message>
        <source>There is no chart to export.</source>
        <translation>Il n’y a aucun graphique à exporter.</translation>
    </message>
    <message>
        <source>The chart could not be exported to &quot;%1&quot;.
%2</source>
        <translation>Le graphique n’a pas pu être exporté vers «&#xa0;%1&#xa0;».
%2</translation>
    </message>
</context>
</TS>
