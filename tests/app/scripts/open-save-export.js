// args: a PDF to open, a folder to write into.
var pdf = args[0], folder = args[1];
var doc = app.open(pdf);
console.log("opened", app.documents.length);

var page = doc.pages[0];
page.make("rectangle", {bounds: [50, 60, 120, 80], fillColor: "#3366cc", drawsFill: true});
page.make("textBox", {bounds: [200, 60, 150, 40], text: "Scripted"});
page.make("note", {bounds: [400, 700, 20, 20], contents: "Checked by a script"});
doc.selectText({startCharacter: 1, endCharacter: 3});
var highlights = doc.highlight();
doc.make("watermark", {name: "DRAFT", opacity: 0.3});
var outlines = doc.outlines.length;
doc.make("outline", {label: "Scripted", actionType: "GoTo", actionPageIndex: 1}, 0);
doc.save({File: folder + "/Saved"});

var reopened = app.open(folder + "/Saved.pdfw");
var again = reopened.pages[0];
function check(what, got, expected) {
  if (JSON.stringify(got) !== JSON.stringify(expected))
    throw new Error(what + ": " + JSON.stringify(got) + " instead of " + JSON.stringify(expected));
}
check("shapes", again.shapes.map(function (s) { return s.kind; }), ["rectangle", "textBox"]);
check("rectangle bounds", again.rectangles[0].bounds, [50, 60, 120, 80]);
check("text", again.textBoxes[0].text, "Scripted");
check("notes", again.notes.map(function (n) { return [n.contents, n.bounds]; }),
      [["Checked by a script", [400, 700, 20, 20]]]);
check("highlights", again.markups.length, highlights);
check("watermarks", reopened.watermarks.map(function (w) { return w.name; }), ["DRAFT"]);
check("outlines", [reopened.outlines.length, reopened.outlines[0].label], [outlines + 1, "Scripted"]);
console.log("highlights", highlights);
console.log("files", reopened.export({to: folder + "/Exported", exportType: "xpPD"}));
