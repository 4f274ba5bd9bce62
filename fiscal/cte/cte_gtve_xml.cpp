// The GTV-e's own groups: the collection and delivery addresses (origem, destino) and the cargo detail
// (detGTV with its cash kinds and vehicles): writing and reading.

#include "fiscal/cte/campos_gtve.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_leitura.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"

namespace RUVeCTe {

namespace fg = talvex::cte::campos;
using talvex::dfe::GrupoWriter;

// Serves both addresses: the tag names the element and the rest is shared. A null node stands for
// an address that is left out, so a caller has to allow for one.
TCTeXmlWriter::Node TCTeXmlWriter::GerarOrigemDestino(const TEnderEmit& e, const char* tag) {
    // An address without its street is no address (the test is on the text as held).
    if (e.xLgr.isEmpty())
        return nullptr;
    // The phone is described by origem's entry whichever tag comes in, so a change to that entry
    // reaches the delivery address too.
    return GerarEnderEmit(e, tag, fg::origem::fone);
}

// Builds the group in a fixed sequence: cash kinds, then the total load, then vehicles. LerDetGTV
// looks the elements up by name, so a change of sequence here would not show when the file is read
// back.
TCTeXmlWriter::Node TCTeXmlWriter::GerarDetGTV() {
    const TdetGTV& d = *FCTe->detGTV;
    GrupoWriter g(*this, QStringLiteral("detGTV"));
    for (int i = 0; i < d.infEspecie->Count(); ++i) {
        namespace f = fg::infEspecie;
        const TinfEspecieCollectionItem& e = *(*d.infEspecie)[i];
        GrupoWriter item(*this, QStringLiteral("infEspecie"));
        item.campo(f::tpEspecie, EspecieToStr(e.tpEspecie));
        item.campo(f::vEspecie, e.vEspecie);
        item.campo(f::tpNumerario, tpNumerarioToStr(e.tpNumerario));
        item.campo(f::xMoedaEstr, e.xMoedaEstr);
        g.anexar(item.fechar());
    }
    // The count is checked after the loop, not within it: with 1000 kinds, all 1000 are appended
    // and limite is then given 1000 against 999. The vehicles below follow the same pattern.
    limite(d.infEspecie->Count(), 999, "#138", "infEspecie");
    g.campo(fg::detGTV::qCarga, d.qCarga);
    for (int i = 0; i < d.infVeiculo->Count(); ++i) {
        namespace f = fg::infVeiculo;
        const TinfVeiculoCollectionItem& v = *(*d.infVeiculo)[i];
        GrupoWriter item(*this, QStringLiteral("infVeiculo"));
        item.campo(f::placa, v.placa);
        item.campo(f::UF, v.UF);
        item.campo(f::RNTRC, v.RNTRC);
        g.anexar(item.fechar());
    }
    limite(d.infVeiculo->Count(), 999, "#148", "infVeiculo");
    return g.fechar();
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

namespace L = talvex::cte::leitura;
using talvex::dfe::filhos;
using talvex::dfe::texto;

// Counterpart of GerarDetGTV. A missing node leaves the load and both lists as they were.
void TCTeXmlReader::LerDetGTV(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TdetGTV& d = *FCTe->detGTV;
    d.qCarga = L::decimal(ANode, fg::detGTV::qCarga);
    // Cleared first because New adds to the list; reading twice into one document would otherwise
    // double the items.
    d.infEspecie->Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "infEspecie")) {
        namespace f = fg::infEspecie;
        TinfEspecieCollectionItem* e = d.infEspecie->New();
        L::codigo(n, f::tpEspecie, StrToEspecie, e->tpEspecie);
        e->vEspecie = L::decimal(n, f::vEspecie);
        L::codigo(n, f::tpNumerario, StrTotpNumerario, e->tpNumerario);
        e->xMoedaEstr = texto(n, f::xMoedaEstr);
    }
    d.infVeiculo->Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "infVeiculo")) {
        namespace f = fg::infVeiculo;
        TinfVeiculoCollectionItem* v = d.infVeiculo->New();
        v->placa = texto(n, f::placa);
        v->UF = texto(n, f::UF);
        v->RNTRC = texto(n, f::RNTRC);
    }
}

} // namespace RUVeCTe
