#pragma once

// A layout's field tables held against its official schema package: every described group is looked up by
// element name in the package and each field compared with its element (name, order among the group's own
// children, occurrences, kind, length, decimals). Any family (NF-e, CT-e, MDF-e, NFS-e, CF-e) hands its table
// of groups and the schema file it ships.

#include "fiscal/dfe/campo_layout.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <span>
#include <vector>

namespace talvex::dfe {

enum class TipoXsd { Texto, Digitos, Decimal, Data, DataHora, Hora };

// What a schema says of one leaf element.
struct ElementoXsd {
    QString nome;
    int ocorrenciasMin = 1;
    int ocorrenciasMax = 1; // -1 unbounded
    bool emEscolha = false; // inside an xs:choice: another branch may stand in its place
    bool direto = true;     // a child of the group itself, not of one of its sub-groups
    TipoXsd tipo = TipoXsd::Texto;
    int tamanhoMin = -1; // -1 when the schema states none
    int tamanhoMax = -1;
    int inteiros = -1; // decimals: digits before and after the point
    int casas = -1;
};

class EsquemaXsd {
public:
    // The schema file and what it includes or imports beside it; raises ERUVeException when it cannot be
    // read.
    explicit EsquemaXsd(const QString& arquivo);
    ~EsquemaXsd();
    EsquemaXsd(const EsquemaXsd&) = delete;
    EsquemaXsd& operator=(const EsquemaXsd&) = delete;

    QString arquivo() const { return FArquivo; }
    // Every definition of a group element of that name (a name may stand in several places), each as its
    // leaf elements in document order, those of its sub-groups after the group's own position.
    std::vector<std::vector<ElementoXsd>> grupo(const QString& nome) const;

private:
    struct Dados;
    QString FArquivo;
    std::unique_ptr<Dados> F;
};

// The differences between a described group and the schema, one line each; empty when they agree. A group
// whose name the schema does not have gives the single line of that.
QStringList conferirGrupo(const EsquemaXsd& esquema, const GrupoDescrito& grupo);
// The same over the packages a family ships (oldest first): each group and each field must stand in at least
// one package, and agree with every package where it stands.
QStringList conferirGrupo(std::span<const EsquemaXsd* const> pacotes, const GrupoDescrito& grupo);

} // namespace talvex::dfe
