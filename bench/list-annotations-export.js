// args: the PDF to open, the PDF to write. Prints how many annotations its
// first page lists, then exports it.
var doc = app.open(args[0]);
console.log(doc.pages[0].annotations.length);
doc.export({to : args[1]});
