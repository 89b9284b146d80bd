// args: a PDF to open, a folder to write into.
var pdf = args[0], folder = args[1];
var doc = app.open(pdf);
console.log("opened", app.documents.length);
doc.save({File: folder + "/Saved"});
var reopened = app.open(folder + "/Saved.pdfw");
console.log("files", reopened.export({to: folder + "/Exported", exportType: "xpPD"}));
