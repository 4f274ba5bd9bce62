/*
 * Base behaviour shared by the printouts: it keeps the two-way link with one component, copies
 * taker data from a note and works out the PDF folder. The link is changed through SetRUVeNFSe,
 * which the destructor also uses to detach. The taker data and folder methods read the linked
 * component's notes, so without a component they leave the defaults or the given path as they are.
 * The print operations raise an exception until an engine overrides them.
 */
#include "fiscal/nfse/danfse_class.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <QDateTime>

using RUVeNFSeXConversao::SomenteDigitos;
using talvex::nfse::TNFSe;

TRUVeNFSeXDANFSeClass::TRUVeNFSeXDANFSeClass() = default;

TRUVeNFSeXDANFSeClass::~TRUVeNFSeXDANFSeClass() {
    // The component must not keep a printout that is gone.
    SetRUVeNFSe(nullptr);
}

void TRUVeNFSeXDANFSeClass::SetRUVeNFSe(TRUVeNFSeX* AValue) {
    if (AValue == FRUVeNFSe)
        return;
    TRUVeNFSeX* antigo = FRUVeNFSe;
    // Cleared before the old component is told, so a nested call back with null ends at the
    // equality test above.
    FRUVeNFSe = nullptr;
    if (antigo && antigo->DANFSE() == this)
        antigo->SetDANFSE(nullptr);
    // Stored before the new component is told, for the same reason: a call back with this
    // component finds nothing to change.
    FRUVeNFSe = AValue;
    if (AValue && AValue->DANFSE() != this)
        AValue->SetDANFSE(this);
}

void TRUVeNFSeXDANFSeClass::SetDadosTomador(const TNFSe& n) {
    auto tomar = [](QString& destino, const QString& valor) {
        if (!valor.isEmpty())
            destino = valor;
    };
    tomar(FTomador.InscricaoEstadual, n.Tomador.IdentificacaoTomador.InscricaoEstadual);
    tomar(FTomador.InscricaoMunicipal, n.Tomador.IdentificacaoTomador.InscricaoMunicipal);
    tomar(FTomador.Endereco, n.Tomador.Endereco.Endereco);
    tomar(FTomador.Complemento, n.Tomador.Endereco.Complemento);
    tomar(FTomador.Fone, n.Tomador.Contato.Telefone);
    tomar(FTomador.Email, n.Tomador.Contato.Email);
}

// The index counts from zero; one outside the list changes nothing.
void TRUVeNFSeXDANFSeClass::SetDadosTomador(int AIndex) {
    if (FRUVeNFSe && AIndex >= 0 && AIndex < FRUVeNFSe->NotasFiscais().Count())
        SetDadosTomador(FRUVeNFSe->NotasFiscais().Items(AIndex)->NFSe());
}

QString TRUVeNFSeXDANFSeClass::SepararPathPDF(const QString& aPath) {
    if (!FRUVeNFSe || FRUVeNFSe->NotasFiscais().Count() <= 0)
        return aPath;
    // The first note alone gives issuer and date, however many are loaded.
    const TNFSe& n = FRUVeNFSe->NotasFiscais().Items(0)->NFSe();
    TConfiguracoesNFSe& c = FRUVeNFSe->Configuracoes();
    // With EmissaoPathNFSe on, a note issued on 31 January and printed on 2 February is filed by
    // the January date; otherwise by the current one.
    const QDateTime data = c.Arquivos().EmissaoPathNFSe ? n.DataEmissao : QDateTime::currentDateTime();
    const QString literal = c.Arquivos().AdicionarLiteral ? FRUVeNFSe->GetNomeModeloDFe() : QString();
    return c.Arquivos().GetPath(aPath, literal, SomenteDigitos(n.Prestador.IdentificacaoPrestador.CpfCnpj),
                                SomenteDigitos(n.Prestador.IdentificacaoPrestador.InscricaoEstadual), data);
}

void TRUVeNFSeXDANFSeClass::VisualizarDANFSe(const TNFSe*) {
    throw ERUVeException(QStringLiteral("VisualizarDANFSe"));
}

void TRUVeNFSeXDANFSeClass::ImprimirDANFSe(const TNFSe*) {
    throw ERUVeException(QStringLiteral("ImprimirDANFSe"));
}

void TRUVeNFSeXDANFSeClass::ImprimirDANFSePDF(const TNFSe*) {
    throw ERUVeException(QStringLiteral("ImprimirDANFSePDF"));
}

void TRUVeNFSeXDANFSeClass::ImprimirDANFSePDF(QIODevice&, const TNFSe*) {
    throw ERUVeException(QStringLiteral("ImprimirDANFSePDF"));
}
