<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutWindow</name>
    <message>
        <source>Copyright © 2025 Quorvane. All rights reserved.</source>
        <translation>Copyright © 2025 Quorvane. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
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
        <translation>Im Standard-E-Mail-Programm eine E-Mail schreiben</translation>
    </message>
    <message>
        <source>Open default web browser and go to applications&apos; website</source>
        <translation>Die Website des Programms im Standard-Browser öffnen</translation>
    </message>
</context>
<context>
    <name>AddRemoveButtons</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>Unable to create folder &quot;%1&quot;</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>There was an error when creating the database.</source>
        <translation>Beim Anlegen der Datenbank ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>There is no home folder to keep the decisions in.</source>
        <translation>Es gibt keinen persönlichen Ordner, in dem die Entscheidungen gespeichert werden können.</translation>
    </message>
    <message>
        <source>The verdict history could not be read, so a new one was started. The old file was kept as &quot;%1&quot;.</source>
        <translation>Der Ergebnisverlauf konnte nicht gelesen werden, deshalb wurde ein neuer begonnen. Die alte Datei wurde als „%1“ aufbewahrt.</translation>
    </message>
    <message>
        <source>The verdict history cannot be kept in &quot;%1&quot;, so no history is kept until the next start.</source>
        <translation>Der Ergebnisverlauf kann nicht in „%1“ geführt werden, deshalb wird bis zum nächsten Start kein Verlauf geführt.</translation>
    </message>
</context>
<context>
    <name>AskWindow</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>Backups</name>
    <message>
        <source>The folder &quot;%1&quot; cannot be created.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be made private.</source>
        <translation>Der Ordner „%1“ kann nicht vor anderen geschützt werden.</translation>
    </message>
    <message>
        <source>The backup file cannot be created: %1</source>
        <translation>Die Sicherungsdatei kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>The backup file cannot be renamed.</source>
        <translation>Die Sicherungsdatei kann nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2</source>
        <translation>„%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: it fails the integrity check.</source>
        <translation>„%1“ ist beschädigt: Die Integritätsprüfung schlägt fehl.</translation>
    </message>
    <message>
        <source>The database is not open.</source>
        <translation>Die Datenbank ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>The current decisions could not be saved first: %1</source>
        <translation>Die jetzigen Entscheidungen konnten nicht zuvor gesichert werden: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read.</source>
        <translation>„%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a database.</source>
        <translation>„%1“ ist keine Datenbank.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: %2</source>
        <translation>„%1“ ist beschädigt: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a backup of %2&apos;s decisions.</source>
        <translation>„%1“ ist keine Sicherung der Entscheidungen von %2.</translation>
    </message>
</context>
<context>
    <name>BalanceBar</name>
    <message>
        <source>Balance: pros %1, cons %2</source>
        <translation>Verhältnis: Pro %1, Contra %2</translation>
    </message>
</context>
<context>
    <name>DataCommands</name>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation>Markdown (*.md)</translation>
    </message>
    <message>
        <source>CSV spreadsheet (*.csv)</source>
        <translation>CSV-Tabelle (*.csv)</translation>
    </message>
    <message>
        <source>Export Decision</source>
        <translation>Entscheidung exportieren</translation>
    </message>
    <message>
        <source>The decision could not be exported to &quot;%1&quot;.
%2</source>
        <translation>Die Entscheidung konnte nicht nach „%1“ exportiert werden.
%2</translation>
    </message>
    <message>
        <source>Export All Decisions</source>
        <translation>Alle Entscheidungen exportieren</translation>
    </message>
    <message>
        <source>No database.</source>
        <translation>Keine Datenbank.</translation>
    </message>
    <message>
        <source>The decisions could not be exported to &quot;%1&quot;.
%2</source>
        <translation>Die Entscheidungen konnten nicht nach „%1“ exportiert werden.
%2</translation>
    </message>
    <message>
        <source>Import Decisions</source>
        <translation>Entscheidungen importieren</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be imported.
%2
Nothing was imported.</source>
        <translation>„%1“ kann nicht importiert werden.
%2
Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The decisions could not be stored.
%1
Nothing was imported.</source>
        <translation>Die Entscheidungen konnten nicht gespeichert werden.
%1
Es wurde nichts importiert.</translation>
    </message>
    <message numerus="yes">
        <source>%n decision(s) imported.</source>
        <translation>
            <numerusform>%n Entscheidung importiert.</numerusform>
            <numerusform>%n Entscheidungen importiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>The backup was not restored.
%1</source>
        <translation>Die Sicherung wurde nicht wiederhergestellt.
%1</translation>
    </message>
    <message>
        <source>%1 export (*.json)</source>
        <translation>Export aus %1 (*.json)</translation>
    </message>
    <message>
        <source>Exporting all decisions…</source>
        <translation>Alle Entscheidungen werden exportiert…</translation>
    </message>
    <message>
        <source>Importing decisions…</source>
        <translation>Entscheidungen werden importiert…</translation>
    </message>
    <message>
        <source>Restoring the backup…</source>
        <translation>Die Sicherung wird wiederhergestellt…</translation>
    </message>
</context>
<context>
    <name>DataTransfer</name>
    <message>
        <source>%1 is not a list.</source>
        <translation>%1 ist keine Liste.</translation>
    </message>
    <message>
        <source>%1, reason %2</source>
        <translation>%1, Grund %2</translation>
    </message>
    <message>
        <source>%1 needs a text &quot;reason&quot; and a text &quot;rating&quot;.</source>
        <translation>%1 braucht einen Text „reason“ und einen Text „rating“.</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 ist leer.</translation>
    </message>
    <message>
        <source>%1 holds a line break.</source>
        <translation>%1 enthält einen Zeilenumbruch.</translation>
    </message>
    <message>
        <source>%1 has the rating &quot;%2&quot;; a rating is empty or a whole number from 1 to 10.</source>
        <translation>%1 hat die Bewertung „%2“; eine Bewertung ist leer oder eine ganze Zahl von 1 bis 10.</translation>
    </message>
    <message>
        <source>The file is not a JSON document (%1 at byte %2).</source>
        <translation>Die Datei ist kein JSON-Dokument (%1 bei Byte %2).</translation>
    </message>
    <message>
        <source>The document is not a JSON object.</source>
        <translation>Das Dokument ist kein JSON-Objekt.</translation>
    </message>
    <message>
        <source>The document&apos;s &quot;format&quot; is not %1; this version reads only format %1.</source>
        <translation>„format“ des Dokuments ist nicht %1; diese Version liest nur Format %1.</translation>
    </message>
    <message>
        <source>The document&apos;s &quot;decisions&quot; is not a list.</source>
        <translation>„decisions“ des Dokuments ist keine Liste.</translation>
    </message>
    <message>
        <source>Decision %1</source>
        <translation>Entscheidung %1</translation>
    </message>
    <message>
        <source>%1 needs a text &quot;name&quot; and a text &quot;notes&quot;.</source>
        <translation>%1 braucht einen Text „name“ und einen Text „notes“.</translation>
    </message>
    <message>
        <source>%1 has an empty name.</source>
        <translation>%1 hat einen leeren Namen.</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;</source>
        <translation>%1 „%2“</translation>
    </message>
    <message>
        <source>%1, pros</source>
        <translation>%1, Pro</translation>
    </message>
    <message>
        <source>%1, cons</source>
        <translation>%1, Contra</translation>
    </message>
    <message>
        <source>The file is larger than 100 MiB.</source>
        <translation>Die Datei ist größer als 100 MiB.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Die Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>%1 has an invalid character (a lone surrogate) in its &quot;%2&quot;.</source>
        <translation>%1 hat in „%2“ ein ungültiges Zeichen (ein einzelnes Surrogat).</translation>
    </message>
    <message>
        <source>%1, day %2</source>
        <translation>%1, Tag %2</translation>
    </message>
    <message>
        <source>%1 needs a text &quot;day&quot; and the numbers &quot;pros&quot;, &quot;cons&quot; and &quot;margin&quot;.</source>
        <translation>%1 braucht einen Text „day“ und die Zahlen „pros“, „cons“ und „margin“.</translation>
    </message>
    <message>
        <source>%1 has the day &quot;%2&quot;; a day is written YYYY-MM-DD.</source>
        <translation>%1 hat den Tag „%2“; ein Tag wird JJJJ-MM-TT geschrieben.</translation>
    </message>
    <message>
        <source>%1 is not later than the day before it.</source>
        <translation>%1 liegt nicht nach dem Tag davor.</translation>
    </message>
    <message>
        <source>%1 has a total that is not a whole number from 0 up.</source>
        <translation>%1 hat eine Summe, die keine ganze Zahl ab 0 ist.</translation>
    </message>
    <message>
        <source>%1 has a margin that is not a whole number from 0 to 100.</source>
        <translation>%1 hat einen Vorsprung, der keine ganze Zahl von 0 bis 100 ist.</translation>
    </message>
    <message>
        <source>%1, history</source>
        <translation>%1, Verlauf</translation>
    </message>
    <message>
        <source>It is a folder, a pipe or a device, not a file.</source>
        <translation>Es ist ein Ordner, eine Pipe oder ein Gerät, keine Datei.</translation>
    </message>
</context>
<context>
    <name>DecisionExport</name>
    <message>
        <source>(no rating)</source>
        <translation>(keine Bewertung)</translation>
    </message>
    <message>
        <source>(%1/10)</source>
        <translation>(%1/10)</translation>
    </message>
    <message>
        <source>None.</source>
        <translation>Keine.</translation>
    </message>
    <message>
        <source>Pros</source>
        <translation>Pro</translation>
    </message>
    <message>
        <source>Cons</source>
        <translation>Contra</translation>
    </message>
    <message>
        <source>Pros total %1, cons total %2.</source>
        <translation>Pro gesamt %1, Contra gesamt %2.</translation>
    </message>
    <message>
        <source>Exported %1</source>
        <translation>Exportiert am %1</translation>
    </message>
</context>
<context>
    <name>DecisionHistory</name>
    <message>
        <source>&quot;%1&quot; cannot be undone: the decisions were changed since.</source>
        <translation>„%1“ kann nicht rückgängig gemacht werden: Die Entscheidungen wurden seither geändert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be redone: the decisions were changed since.</source>
        <translation>„%1“ kann nicht wiederholt werden: Die Entscheidungen wurden seither geändert.</translation>
    </message>
    <message>
        <source>New Decision</source>
        <translation>Neue Entscheidung</translation>
    </message>
    <message>
        <source>Edit Decision</source>
        <translation>Entscheidung bearbeiten</translation>
    </message>
    <message>
        <source>Delete Decision</source>
        <translation>Entscheidung löschen</translation>
    </message>
    <message>
        <source>New Reason</source>
        <translation>Neuer Grund</translation>
    </message>
    <message>
        <source>Edit Reason</source>
        <translation>Grund bearbeiten</translation>
    </message>
    <message>
        <source>Delete Reason</source>
        <translation>Grund löschen</translation>
    </message>
    <message>
        <source>Delete Reasons</source>
        <translation>Gründe löschen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>Undoing &quot;%1&quot;…</source>
        <translation>„%1“ wird rückgängig gemacht…</translation>
    </message>
    <message>
        <source>Redoing &quot;%1&quot;…</source>
        <translation>„%1“ wird wiederholt…</translation>
    </message>
</context>
<context>
    <name>DecisionPrinter</name>
    <message>
        <source>&lt;p&gt;None.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Keine.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>no rating</source>
        <translation>keine Bewertung</translation>
    </message>
    <message>
        <source>Pros</source>
        <translation>Pro</translation>
    </message>
    <message>
        <source>Cons</source>
        <translation>Contra</translation>
    </message>
    <message>
        <source>&lt;p&gt;Pros total %1, cons total %2.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Pro gesamt %1, Contra gesamt %2.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>%1 (continued)</source>
        <comment>a list&apos;s heading</comment>
        <translation>%1 (Fortsetzung)</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>Verdict history</source>
        <translation>Ergebnisverlauf</translation>
    </message>
</context>
<context>
    <name>DecisionTable</name>
    <message>
        <source>Some text of decision &quot;%1&quot; is not valid UTF-8. Saving replaces the unreadable characters with &quot;%2&quot;. Repair and save?</source>
        <translation>Ein Text der Entscheidung „%1“ ist kein gültiges UTF-8. Beim Sichern werden die unlesbaren Zeichen durch „%2“ ersetzt. Reparieren und sichern?</translation>
    </message>
</context>
<context>
    <name>DecisionWindow</name>
    <message>
        <source>A decision of that name already exists, please choose another.</source>
        <translation>Eine Entscheidung mit diesem Namen gibt es schon, bitte wählen Sie einen anderen.</translation>
    </message>
    <message>
        <source>Decision</source>
        <translation>Entscheidung</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Create a new decision</source>
        <translation>Neue Entscheidung anlegen</translation>
    </message>
    <message>
        <source>Edit decision</source>
        <translation>Entscheidung bearbeiten</translation>
    </message>
    <message>
        <source>You need to supply a decision.</source>
        <translation>Bitte geben Sie eine Entscheidung ein.</translation>
    </message>
    <message>
        <source>New Decision</source>
        <translation>Neue Entscheidung</translation>
    </message>
    <message>
        <source>Edit Decision</source>
        <translation>Entscheidung bearbeiten</translation>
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
        <translation>%1: keine Gründe</translation>
    </message>
    <message>
        <source>%1: In favour by %2%</source>
        <translation>%1: dafür mit %2&#xa0;% Vorsprung</translation>
    </message>
    <message>
        <source>%1: Against by %2%</source>
        <translation>%1: dagegen mit %2&#xa0;% Vorsprung</translation>
    </message>
    <message>
        <source>%1: Undecided</source>
        <translation>%1: unentschieden</translation>
    </message>
    <message>
        <source>%1, last changed %2</source>
        <translation>%1, zuletzt geändert am %2</translation>
    </message>
    <message>
        <source>d MMMM yyyy</source>
        <translation>d. MMMM yyyy</translation>
    </message>
    <message>
        <source>Decision</source>
        <translation>Entscheidung</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Urteil</translation>
    </message>
    <message>
        <source>Margin</source>
        <translation>Vorsprung</translation>
    </message>
    <message>
        <source>Pros</source>
        <translation>Pro</translation>
    </message>
    <message>
        <source>Cons</source>
        <translation>Contra</translation>
    </message>
    <message>
        <source>Reasons</source>
        <translation>Gründe</translation>
    </message>
    <message>
        <source>Last changed</source>
        <translation>Zuletzt geändert</translation>
    </message>
    <message numerus="yes">
        <source>%1, pros %2 stars, cons %3 stars, %n reason(s)</source>
        <translation>
            <numerusform>%1, Pro %2 Sterne, Contra %3 Sterne, %n Grund</numerusform>
            <numerusform>%1, Pro %2 Sterne, Contra %3 Sterne, %n Gründe</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DecisionsOverviewWindow</name>
    <message>
        <source>Decisions Overview</source>
        <translation>Entscheidungsübersicht</translation>
    </message>
    <message>
        <source>Filter by name</source>
        <translation>Nach Namen filtern</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Decisions</source>
        <translation>Entscheidungen</translation>
    </message>
</context>
<context>
    <name>DetailsPane</name>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Click or press Return to edit the decision and its notes</source>
        <translation>Klicken oder Eingabetaste drücken, um die Entscheidung und ihre Notizen zu bearbeiten</translation>
    </message>
    <message>
        <source>1 star</source>
        <translation>1 Stern</translation>
    </message>
    <message numerus="yes">
        <source>%n stars</source>
        <translation>
            <numerusform>%n Stern</numerusform>
            <numerusform>%n Sterne</numerusform>
        </translation>
    </message>
    <message>
        <source>Pros: %1</source>
        <translation>Pro: %1</translation>
    </message>
    <message>
        <source>Cons: %1</source>
        <translation>Contra: %1</translation>
    </message>
    <message>
        <source>No notes yet. Click here to write some.</source>
        <translation>Noch keine Notizen. Zum Schreiben hier klicken.</translation>
    </message>
</context>
<context>
    <name>EditButton</name>
    <message>
        <source>Edit decision</source>
        <translation>Entscheidung bearbeiten</translation>
    </message>
</context>
<context>
    <name>EditorCommands</name>
    <message>
        <source>Delete decision &quot;%1&quot;, are you sure?</source>
        <translation>Entscheidung „%1“ wirklich löschen?</translation>
    </message>
    <message>
        <source>There were errors while deleting reasons.</source>
        <translation>Beim Löschen der Gründe sind Fehler aufgetreten.</translation>
    </message>
</context>
<context>
    <name>EditorWindow</name>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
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
        <translation>Legen Sie mit den +/−-Knöpfen oben im Fenster eine Entscheidung an.

Mit den +/−-Knöpfen unter den Pro- und Contra-Listen fügen Sie dann „Gründe“ hinzu.

Einen Grund bearbeiten Sie mit einem Doppelklick.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Add/remove entry</source>
        <translation>Eintrag hinzufügen/entfernen</translation>
    </message>
    <message>
        <source>Pros</source>
        <translation>Pro</translation>
    </message>
    <message>
        <source>Cons</source>
        <translation>Contra</translation>
    </message>
    <message>
        <source>No pros yet — press + below to add one</source>
        <translation>Noch kein Pro – mit + unten einen Grund anlegen</translation>
    </message>
    <message>
        <source>No cons yet — press + below to add one</source>
        <translation>Noch kein Contra – mit + unten einen Grund anlegen</translation>
    </message>
    <message>
        <source>No decisions yet — press + at the top to add one</source>
        <translation>Noch keine Entscheidung – mit + oben eine anlegen</translation>
    </message>
</context>
<context>
    <name>MenuBar1</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>New decision</source>
        <translation>Neue Entscheidung</translation>
    </message>
    <message>
        <source>Edit decision</source>
        <translation>Entscheidung bearbeiten</translation>
    </message>
    <message>
        <source>Delete decision</source>
        <translation>Entscheidung löschen</translation>
    </message>
    <message>
        <source>New pro reason</source>
        <translation>Neuer Pro-Grund</translation>
    </message>
    <message>
        <source>Edit pro reason</source>
        <translation>Pro-Grund bearbeiten</translation>
    </message>
    <message>
        <source>Delete pro reason</source>
        <translation>Pro-Grund löschen</translation>
    </message>
    <message>
        <source>New con reason</source>
        <translation>Neuer Contra-Grund</translation>
    </message>
    <message>
        <source>Edit con reason</source>
        <translation>Contra-Grund bearbeiten</translation>
    </message>
    <message>
        <source>Delete con reason</source>
        <translation>Contra-Grund löschen</translation>
    </message>
    <message>
        <source>Export Decision…</source>
        <translation>Entscheidung exportieren…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Drucken…</translation>
    </message>
    <message>
        <source>Export All…</source>
        <translation>Alle exportieren…</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>Importieren…</translation>
    </message>
    <message>
        <source>Restore from Backup…</source>
        <translation>Aus Sicherung wiederherstellen…</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>A&amp;lles auswählen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Decisions Overview…</source>
        <translation>Entscheidungsübersicht…</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>Details anzeigen</translation>
    </message>
    <message>
        <source>Verdict History…</source>
        <translation>Ergebnisverlauf…</translation>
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
        <translation>Datenbankfehler: Es ist keine Datenbank geöffnet.</translation>
    </message>
    <message>
        <source>Database error: %1
%2</source>
        <translation>Datenbankfehler: %1
%2</translation>
    </message>
</context>
<context>
    <name>PrefsWindow</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Show app window when app starts</source>
        <translation>Fenster beim Programmstart zeigen</translation>
    </message>
    <message>
        <source>Confirm deletions</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>Play sound when changing rating stars</source>
        <translation>Ton beim Ändern der Bewertung</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Start app when you log in</source>
        <translation>Programm bei der Anmeldung starten</translation>
    </message>
</context>
<context>
    <name>ReasonRow</name>
    <message>
        <source>Rated %1 out of %2</source>
        <translation>Bewertet mit %1 von %2</translation>
    </message>
    <message>
        <source>%1, rated %2 out of %3</source>
        <translation>%1, bewertet mit %2 von %3</translation>
    </message>
    <message>
        <source>Not rated</source>
        <translation>Nicht bewertet</translation>
    </message>
    <message>
        <source>%1, not rated</source>
        <translation>%1, nicht bewertet</translation>
    </message>
</context>
<context>
    <name>ReasonWindow</name>
    <message>
        <source>Rating</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Edit pro reason</source>
        <translation>Pro-Grund bearbeiten</translation>
    </message>
    <message>
        <source>Edit con reason</source>
        <translation>Contra-Grund bearbeiten</translation>
    </message>
    <message>
        <source>Create a new pro reason</source>
        <translation>Neuen Pro-Grund anlegen</translation>
    </message>
    <message>
        <source>Create a new con reason</source>
        <translation>Neuen Contra-Grund anlegen</translation>
    </message>
    <message>
        <source>You need to supply a reason.</source>
        <translation>Bitte geben Sie einen Grund ein.</translation>
    </message>
    <message>
        <source>You need to supply a rating.</source>
        <translation>Bitte wählen Sie eine Bewertung.</translation>
    </message>
    <message>
        <source>Edit Pro Reason</source>
        <translation>Pro-Grund bearbeiten</translation>
    </message>
    <message>
        <source>Edit Con Reason</source>
        <translation>Contra-Grund bearbeiten</translation>
    </message>
    <message>
        <source>New Pro Reason</source>
        <translation>Neuer Pro-Grund</translation>
    </message>
    <message>
        <source>New Con Reason</source>
        <translation>Neuer Contra-Grund</translation>
    </message>
</context>
<context>
    <name>RestoreWindow</name>
    <message>
        <source> (before restore)</source>
        <translation> (vor Wiederherstellung)</translation>
    </message>
    <message>
        <source>Restore from Backup</source>
        <translation>Aus Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Choose a backup to restore. It replaces all current decisions, which are saved as a backup first.</source>
        <translation>Wählen Sie eine Sicherung zum Wiederherstellen. Sie ersetzt alle jetzigen Entscheidungen, die zuvor selbst gesichert werden.</translation>
    </message>
    <message>
        <source>The last automatic backup failed: %1</source>
        <translation>Die letzte automatische Sicherung ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>Decisions</source>
        <translation>Entscheidungen</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>unlesbar</translation>
    </message>
    <message>
        <source>No backups yet.</source>
        <translation>Noch keine Sicherungen.</translation>
    </message>
    <message>
        <source>Restore the backup of %1? All current decisions are replaced by the backup&apos;s, and the changes made so far can no longer be undone.</source>
        <translation>Die Sicherung vom %1 wiederherstellen? Alle jetzigen Entscheidungen werden durch die der Sicherung ersetzt, und die bisherigen Änderungen können nicht mehr rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>StarRow</name>
    <message>
        <source>Rating</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Show</source>
        <translation>Zeigen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>UserManual</name>
    <message>
        <source>Unable to open the user manual.</source>
        <translation>Das Handbuch kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>User manual was not found, it is missing.</source>
        <translation>Das Handbuch wurde nicht gefunden, es fehlt.</translation>
    </message>
    <message>
        <source>Unable to open the user manual.
You can open it yourself: %1</source>
        <translation>Das Handbuch kann nicht geöffnet werden.
Sie können es selbst öffnen: %1</translation>
    </message>
</context>
<context>
    <name>Verdict</name>
    <message>
        <source>In favour of &quot;%1&quot; by a margin of %2%</source>
        <translation>Für „%1“ mit %2&#xa0;% Vorsprung</translation>
    </message>
    <message>
        <source>Currently against &quot;%1&quot; by a margin of %2%</source>
        <translation>Derzeit gegen „%1“ mit %2&#xa0;% Vorsprung</translation>
    </message>
    <message>
        <source>Undecided about &quot;%1&quot;</source>
        <translation>Unentschieden bei „%1“</translation>
    </message>
    <message>
        <source>Any one rating changed would decide this.</source>
        <translation>Schon eine geänderte Bewertung würde entscheiden.</translation>
    </message>
    <message>
        <source>No single rating change alters this verdict.</source>
        <translation>Keine einzelne Bewertung ändert dieses Ergebnis.</translation>
    </message>
    <message>
        <source>having no rating</source>
        <translation>gar nicht</translation>
    </message>
    <message>
        <source>Undecided if &quot;%1&quot; were rated %2 instead of %3</source>
        <translation>Unentschieden, wenn „%1“ mit %2 statt %3 bewertet wäre</translation>
    </message>
    <message>
        <source>In favour</source>
        <translation>Dafür</translation>
    </message>
    <message>
        <source>Against</source>
        <translation>Dagegen</translation>
    </message>
    <message>
        <source>Undecided</source>
        <translation>Unentschieden</translation>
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
        <translation>%1&#xa0;% dafür</translation>
    </message>
    <message>
        <source>against by %1%</source>
        <translation>%1&#xa0;% dagegen</translation>
    </message>
    <message>
        <source>undecided</source>
        <translation>unentschieden</translation>
    </message>
    <message>
        <source>Verdict history chart</source>
        <translation>Diagramm des Ergebnisverlaufs</translation>
    </message>
    <message>
        <source>No verdict history</source>
        <translation>Kein Ergebnisverlauf</translation>
    </message>
    <message>
        <source>Margin on one day, from %1 on %2 to %3 on %4</source>
        <translation>Vorsprung an einem Tag: am %2 %1, am %4 %3</translation>
    </message>
    <message numerus="yes">
        <source>Margin over %n days, from %1 on %2 to %3 on %4</source>
        <translation>
            <numerusform>Vorsprung über %n Tag: am %2 %1, am %4 %3</numerusform>
            <numerusform>Vorsprung über %n Tage: am %2 %1, am %4 %3</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>VerdictHistoryWindow</name>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>Verdict History</source>
        <translation>Ergebnisverlauf</translation>
    </message>
    <message>
        <source>Export PNG…</source>
        <translation>Als PNG exportieren…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Verdict History — %1</source>
        <translation>Ergebnisverlauf – %1</translation>
    </message>
    <message>
        <source>Choose a decision to see how its verdict moved.</source>
        <translation>Wählen Sie eine Entscheidung, um zu sehen, wie sich ihr Ergebnis entwickelt hat.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no history yet. Its verdict is kept for every day it changes; the chart shows from the second day.</source>
        <translation>Für „%1“ gibt es noch keinen Verlauf. Das Ergebnis wird für jeden Tag festgehalten, an dem es sich ändert; das Diagramm erscheint ab dem zweiten Tag.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a history of one day so far (%2). The chart shows from the second day.</source>
        <translation>Für „%1“ gibt es bisher den Verlauf eines Tages (%2). Das Diagramm erscheint ab dem zweiten Tag.</translation>
    </message>
    <message>
        <source>Export PNG</source>
        <translation>Als PNG exportieren</translation>
    </message>
    <message>
        <source>There is no chart to export.</source>
        <translation>Es gibt kein Diagramm zum Exportieren.</translation>
    </message>
    <message>
        <source>The chart could not be exported to &quot;%1&quot;.
%2</source>
        <translation>Das Diagramm konnte nicht nach „%1“ exportiert werden.
%2</translation>
    </message>
</context>
</TS>
