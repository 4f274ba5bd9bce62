/*
 * Builds and keeps the in-memory tables a printed document takes its data from, as described by a
 * catalogue of named data sets. The constructor makes a table for each name in the catalogue, and
 * definirTabela turns the column descriptions into fields. Callers then reach the tables by name,
 * empty them between uses or give one its catalogue columns again.
 */
#include "fiscal/dfe/print/campos_impressao.h"

namespace talvex::dfe::impressao {

// The list is built on the first call and shared by reference afterwards.
const std::vector<CampoDeConjunto>& camposComunsDoEvento() {
    constexpr auto T = QMetaType::QString;
    constexpr auto I = QMetaType::Int;
    constexpr auto D = QMetaType::QDateTime;
    static const std::vector<CampoDeConjunto> campos = {{"DescricaoTipoEvento", T, 150},
                                                        {"Modelo", T, 2},
                                                        {"Serie", T, 3},
                                                        {"Numero", T, 9},
                                                        {"MesAno", T, 5},
                                                        {"Barras", T, 44},
                                                        {"ChaveAcesso", T, 60},
                                                        {"cOrgao", I},
                                                        {"tpAmb", T, 100},
                                                        {"dhEvento", D},
                                                        {"TipoEvento", T, 6},
                                                        {"DescEvento", T, 100},
                                                        {"nSeqEvento", I},
                                                        {"versaoEvento", T, 10},
                                                        {"cStat", I},
                                                        {"xMotivo", T, 100},
                                                        {"nProt", T, 20},
                                                        {"dhRegEvento", D}};
    return campos;
}

// Clearing the fields first lets the same function define a new table and redefine one already in
// use.
void definirTabela(report::MemoryTable& t, const std::vector<CampoDeTabela>& campos) {
    t.ClearFields();
    for (const CampoDeTabela& c : campos) {
        const QString nome = QString::fromLatin1(c.nome);
        // The size counts only for text: {"Modelo", T, 2} becomes a string field of 2, while
        // {"cOrgao", I} takes the general branch with its type. A text column without a positive
        // size goes there too.
        if (c.tipo == QMetaType::QString && c.tamanho > 0)
            t.AddStringField(nome, c.tamanho);
        else
            t.AddField(nome, c.tipo, c.formato ? QString::fromLatin1(c.formato) : QString(), c.moeda);
    }
}

// Names must be unique in the catalogue: a repeated one would reuse the same table and replace its
// columns with the later definition, while definicao finds the earlier.
ConjuntosDoImpresso::ConjuntosDoImpresso(const Catalogo& ACatalogo) : FCatalogo(ACatalogo) {
    for (const DefinicaoDeConjunto& d : ACatalogo)
        definirTabela(FTabelas[QLatin1String(d.nome)], d.campos);
}

QStringList ConjuntosDoImpresso::nomes(const Catalogo& ACatalogo) {
    QStringList r;
    for (const DefinicaoDeConjunto& d : ACatalogo)
        r << QLatin1String(d.nome);
    return r;
}

// Exact, case-sensitive search. The pointer leads into ACatalogo itself, so it is valid only as
// long as that catalogue's elements are.
const DefinicaoDeConjunto* ConjuntosDoImpresso::definicao(const Catalogo& ACatalogo, const QString& ANome) {
    for (const DefinicaoDeConjunto& d : ACatalogo)
        if (ANome == QLatin1String(d.nome))
            return &d;
    return nullptr;
}

// For names that may be absent: an unknown one gives nullptr and creates no table.
ConjuntosDoImpresso::Tabela* ConjuntosDoImpresso::Conjunto(const QString& ANome) {
    auto it = FTabelas.find(ANome);
    return it == FTabelas.end() ? nullptr : &it->second;
}

// For names known to exist: at() throws std::out_of_range on an unknown one.
ConjuntosDoImpresso::Tabela& ConjuntosDoImpresso::operator[](const QString& ANome) {
    return FTabelas.at(ANome);
}

// ANome must be in the catalogue, as the definition found is used without a null test.
void ConjuntosDoImpresso::redefinir(const QString& ANome) {
    definirTabela(FTabelas.at(ANome), definicao(FCatalogo, ANome)->campos);
}

// When AMantido matches no table, all of them are emptied.
void ConjuntosDoImpresso::esvaziarMenos(const QString& AMantido) {
    for (auto& [nome, t] : FTabelas)
        if (nome != AMantido)
            t.EmptyDataSet();
}

} // namespace talvex::dfe::impressao
