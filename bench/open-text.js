// args: a text file. Opens it as pages and prints how many.
var doc = app.open(args[0]);
console.log(doc.pageCount);
