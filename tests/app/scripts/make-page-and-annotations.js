// args: a PDF to open, a folder to write into.
var pdf = args[0], folder = args[1];
var doc = app.open(pdf);
var before = doc.pageCount;

var page = doc.make("page", {mediaBox: [0, 0, 400, 500], cropBox: [10, 10, 10, 10]});
page.make("lineAnnotation", {bounds: [20, 20, 100, 50], endLineShape: "CArr", color: "red"});
page.make("stamp", {bounds: [50, 300, 150, 50], name: "Approved"});
page.make("ink", {bounds: [200, 100, 100, 100], paths: [[[0, 0], [50, 80], [100, 10]]]});
page.make("textWidget", {bounds: [50, 400, 200, 24], fieldName: "name", stringValue: "Ada"});
doc.save({File: folder + "/Made"});

var reopened = app.open(folder + "/Made.pdfw");
var again = reopened.pages[before];
function check(what, got, expected) {
  if (JSON.stringify(got) !== JSON.stringify(expected))
    throw new Error(what + ": " + JSON.stringify(got) + " instead of " + JSON.stringify(expected));
}
check("pages", reopened.pageCount, before + 1);
check("boxes", [again.mediaBox, again.cropBox], [[0, 0, 400, 500], [10, 10, 10, 10]]);
check("kinds", again.annotations.map(function (a) { return a.kind; }), ["line", "stamp", "ink", "textWidget"]);
check("line", [again.lineAnnotations[0].endLineShape, again.lineAnnotations[0].bounds], ["CArr", [20, 20, 100, 50]]);
check("stamp", again.stamps[0].bounds, [50, 300, 150, 50]);
check("ink", again.inks.length, 1);
check("widget", again.textWidgets[0].bounds, [50, 400, 200, 24]);
console.log("made", reopened.pageCount - before, again.annotations.length);
