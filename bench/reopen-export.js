// args: the document to open (a package or a PDF), the PDF to write.
var doc = app.open(args[0]);
doc.export({to: args[1]});
