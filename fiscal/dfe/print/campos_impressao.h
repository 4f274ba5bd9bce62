#pragma once

// The fields that the families' printout datasets (DANFE, DACTE, DAMDFE) share.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/print/print_formatos.h"
#include "platform/report/report_data.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <map>
#include <vector>

namespace talvex::dfe::impressao {

// A field of a printout's dataset: its name, type and, for a text, its size.
struct CampoDeConjunto {
    const char* nome;
    QMetaType::Type tipo;
    int tamanho = 0;
};

// The fields every family's event dataset opens with, in their order.
const std::vector<CampoDeConjunto>& camposComunsDoEvento();

// A family's event dataset: the shared fields, then its own; Campo is the family's field type.
template <class Campo> std::vector<Campo> camposDoEvento(std::initializer_list<Campo> proprios) {
    std::vector<Campo> campos;
    for (const CampoDeConjunto& c : camposComunsDoEvento())
        campos.push_back(Campo{c.nome, c.tipo, c.tamanho});
    campos.insert(campos.end(), proprios);
    return campos;
}

// A field as the DACTE and DAMDFE datasets define it: a text with a size is a text of that size, any other
// field takes its type, display format and currency flag.
struct CampoDeTabela {
    const char* nome;
    QMetaType::Type tipo;
    int tamanho = 0;
    bool moeda = false;
    const char* formato = nullptr;
};

// The table's fields dropped and defined anew from the list.
void definirTabela(report::MemoryTable& t, const std::vector<CampoDeTabela>& campos);

// A dataset of a printout: its name, its in-memory name (empty when it has none) and its fields.
struct DefinicaoDeConjunto {
    const char* nome;
    const char* interno;
    std::vector<CampoDeTabela> campos;
};
// A printout's datasets in the order its layouts are given them, as its catalogue file (*.conjuntos)
// describes them; the build writes the catalogue's function from that file.
using Catalogo = std::vector<DefinicaoDeConjunto>;

// A printout's named datasets, each defined from its catalogue.
class ConjuntosDoImpresso {
public:
    using Tabela = report::MemoryTable;

    // By name; null for an unknown one.
    Tabela* Conjunto(const QString& ANome);
    Tabela& operator[](const QString& ANome);

protected:
    // Every dataset of the catalogue, which must outlive this, defined.
    explicit ConjuntosDoImpresso(const Catalogo& ACatalogo);

    // The catalogue's names, in its order.
    static QStringList nomes(const Catalogo& ACatalogo);
    // A dataset's definition; null for an unknown name.
    static const DefinicaoDeConjunto* definicao(const Catalogo& ACatalogo, const QString& ANome);
    // The dataset's records dropped and its fields defined anew.
    void redefinir(const QString& ANome);
    // Every dataset emptied but the one named, which keeps its records.
    void esvaziarMenos(const QString& AMantido);

private:
    const Catalogo& FCatalogo;
    std::map<QString, Tabela> FTabelas;
};

// A new record of an event dataset with the shared fields: the model, series, number, month and bar code of
// the document's key (formatted as the family gives it), the event's type, environment, times and
// sequence, and the authority's answer. `Info` is the family's event, `Retorno` its answer item.
template <class Info, class Retorno>
void registroDoEvento(report::MemoryTable& t, const Info& e, const Retorno& r, const QString& chave,
                      const QString& chaveFormatada) {
    t.Append();
    auto set = [&](const char* campo, const QVariant& v) { t.FieldByName(QLatin1String(campo)).SetValue(v); };
    set("DescricaoTipoEvento", Info::DescricaoTipoEvento(e.tpEvento));
    set("Modelo", chave.mid(20, 2));
    set("Serie", chave.mid(22, 3));
    set("Numero", chave.mid(25, 9));
    set("MesAno", chave.mid(4, 2) + QLatin1Char('/') + chave.mid(2, 2));
    set("Barras", chave);
    set("ChaveAcesso", chaveFormatada);
    set("cOrgao", e.cOrgao());
    set("tpAmb", print::DescricaoAmbiente(e.tpAmb == TRUVeTipoAmbiente::taHomologacao));
    set("dhEvento", e.dhEvento);
    set("TipoEvento", e.TipoEvento());
    set("DescEvento", e.DescEvento());
    set("nSeqEvento", e.nSeqEvento);
    set("versaoEvento", e.versaoEvento);
    set("cStat", r.cStat);
    set("xMotivo", r.xMotivo);
    set("nProt", r.nProt);
    set("dhRegEvento", r.dhRegEvento);
}

} // namespace talvex::dfe::impressao
