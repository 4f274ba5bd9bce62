#pragma once

// The data the DAMDFE and its event printout draw from: twenty named in-memory datasets filled from a
// manifest and from the component's event request. Their names, fields, sizes and fill rules are the
// contract every layout reads; each dataset's fields are described once, as data (damdfe.conjuntos).

#include "fiscal/dfe/print/campos_impressao.h"
#include "fiscal/dfe/print/print_formatos.h"

#include <QString>
#include <QStringList>
#include <map>

class TRUVeMDFeDAMDFeClass;
namespace RUVeMDFe {
class TMDFe;
}
namespace RUVeEventoMDFe {
class TEventoMDFe;
}

class TRUVeMDFeDAMDFEDados : public talvex::dfe::impressao::ConjuntosDoImpresso {
public:
    // The owner's settings (logo, system, protocol, line break) steer the loaders; it must outlive this.
    explicit TRUVeMDFeDAMDFEDados(const TRUVeMDFeDAMDFeClass& AOwner);

    // Every dataset, in the order the layouts are given them.
    static QStringList NomesDatasets();
    // Null for an unknown name.
    Tabela* Dataset(const QString& ANome) { return Conjunto(ANome); }

    // Every dataset but Eventos emptied, then filled from the document. The document must outlive the
    // printout that reads it.
    void CarregaDados(const RUVeMDFe::TMDFe& AMDFe);
    void LimpaDados();
    // Eventos emptied and filled from every event of the request.
    void CarregaDadosEventos(const RUVeEventoMDFe::TEventoMDFe& AEvento);

    const RUVeMDFe::TMDFe* MDFe() const { return FMDFe; }
    // The layouts' variables.
    bool MunDescarga() const { return FMunDescarga; }
    bool Homologacao() const { return FHomologacao; }
    // The document's protocol says it was cancelled (101) or the owner says so.
    bool Cancelado() const;

private:
    // The datasets and their fields, as damdfe.conjuntos describes them.
    static const talvex::dfe::impressao::Catalogo& catalogo();
    void carregaParametros(const RUVeMDFe::TMDFe& m);
    void carregaIdentificacao(const RUVeMDFe::TMDFe& m);
    void carregaEmitente(const RUVeMDFe::TMDFe& m);
    void carregaDocumentos(const RUVeMDFe::TMDFe& m);
    void carregaRodo(const RUVeMDFe::TMDFe& m);
    void carregaOutrosModais(const RUVeMDFe::TMDFe& m);
    void carregaAquaviario(const RUVeMDFe::TMDFe& m);
    void carregaVersao3(const RUVeMDFe::TMDFe& m);

    const TRUVeMDFeDAMDFeClass& FOwner;
    const RUVeMDFe::TMDFe* FMDFe = nullptr;
    bool FMunDescarga = false;
    bool FHomologacao = false;
};

namespace talvex::mdfe::damdfe {
// The text forms the DAMDFE prints, whatever the process locale says.
QString FormatarCNPJ(const QString& ADoc);
QString FormatarCPF(const QString& ADoc);
// CPF for 11 digits, CNPJ for 14, the text unchanged otherwise.
QString FormatarCNPJouCPF(const QString& ADoc);
QString FormatarChave(const QString& AChave);
QString FormatarPlaca(const QString& APlaca);
QString FormatarCEP(int ACEP);
QString FormatarFone(const QString& AFone);
// Upper case, accents dropped, other punctuation dropped or blanked.
QString NormalizarMunicipio(const QString& ANome);
// Nine digits grouped by threes with ".".
QString FormatarNumeroMDF(int ANumero);
using talvex::dfe::print::FormatarDataHora;
} // namespace talvex::mdfe::damdfe
