#pragma once

// Rules the event writer shares between its files: the state of an authority code, the date-times with the
// state's offset, the author of an event and which types have a detail of their own.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/evento_dfe.h"

#include <QDateTime>
#include <QString>

namespace RUVeEventoNFe {
class TInfEvento;
}

namespace talvex::nfe::evento {

using talvex::dfe::evento::ufDoOrgao;
// "yyyy-mm-ddThh:nn:ss" and the offset of the state at that moment; empty for a moment not given.
QString dataHora(const QDateTime& momento, const QString& uf);
// The digits of the event's CNPJ, else the issuer's document in the access key.
QString documentoDoAutor(const RUVeEventoNFe::TInfEvento& inf);
// The events of the tax reform.
bool ehReforma(TRUVeTipoEvento tipo);
// The details whose fixed texts keep their accents.
bool semRetirarAcentos(TRUVeTipoEvento tipo);
// The NF-e event types with a detail layout.
bool temDetalhe(TRUVeTipoEvento tipo);

} // namespace talvex::nfe::evento
