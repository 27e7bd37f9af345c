#pragma once

// The clipboard commands of the Edición menu. They act on the text box that has the focus, and on
// nothing else; the text cut or pasted is not filtered here: the box reads and checks it when it
// loses the focus.
namespace Portapapeles {

void Cortar();
void Copiar();
void Pegar();

} // namespace Portapapeles
