#pragma once

// The document list of the MDF-e component: each entry is one manifest with the XML generated from it or
// loaded into it, its signed XML, the messages of its last checks and the name of its file. The list loads
// manifests from files, streams, text (bare or processed, in the order they stand) and the INI form, signs
// and checks them, saves them under their standard names, and hands them to the DAMDFE and to e-mail.

#include "fiscal/dfe/entrada_documento.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QIODevice;
class TRUVeDFe;
class TRUVeMDFe;
class TConfiguracoesMDFe;
class TManifestos;
class TMDFeXmlWriter;
class TMDFeXmlReader;
class TProcDFe;
class TRUVeMDFeDAMDFeClass;
class ERUVeMDFeException;
namespace RUVeMDFe {
class TMDFe;
}

class TManifesto : public talvex::dfe::EntradaDocumento<TManifesto, RUVeMDFe::TMDFe, TMDFeXmlWriter,
                                                        TMDFeXmlReader, ERUVeMDFeException> {
public:
    explicit TManifesto(TManifestos& AOwner);
    ~TManifesto() override;
    TManifesto(const TManifesto&) = delete;
    TManifesto& operator=(const TManifesto&) = delete;

    RUVeMDFe::TMDFe& MDFe() const { return *FMDFe; }

    QString GerarMDFeIni() const;
    bool LerArqIni(const QString& AIniString);
    // Signs with the component's certificate, which must be the issuer's (by CNPJ root or CPF) whoever signs;
    // then adds the QR-code text and writes the final document. A failure leaves the entry as it was.
    void Assinar() override;
    // The modal group against its modal schema, then the document against its schema; raises with the
    // failure. Validating and saving take the text as it is while the model writes as it did when the text
    // was made, and write it again first once the model was changed since.
    void Validar();
    // False, with ErroValidacao, when the signature does not hold; never raises.
    bool VerificarAssinatura();
    // The authority's rejection rules; false with the report in ErroRegrasdeNegocios.
    bool ValidarRegrasdeNegocios();
    QString CalcularNomeArquivoCompleto(QString NomeArquivo = QString(), QString PathArquivo = QString());

private:
    friend EntradaDocumento;
    struct EstadoDoModelo;
    EstadoDoModelo guardarModelo() const;
    void restaurarModelo(const EstadoDoModelo& e);
    TRUVeMDFe& componente() const;
    TConfiguracoesMDFe& configuracoes() const;
    static const talvex::dfe::Situacao kSituacao;
    static const talvex::dfe::Impressao<TManifesto, TRUVeMDFeDAMDFeClass, RUVeMDFe::TMDFe> kImpressao;
    const QString& idDoModelo() const;
    const TProcDFe& protocolo() const;
    void conferirTitular(const QString& docCertificado) const;
    // The MDFe element of the current text, empty when there is none.
    QString elementoMDFe() const;
    // The writer's text of a model, with the settings' options.
    QString escrever(TMDFeXmlWriter& AWriter) const;

    TManifestos& FOwner;
    std::unique_ptr<RUVeMDFe::TMDFe> FMDFe;
    std::unique_ptr<TMDFeXmlWriter> FWriter;
};

class TManifestos
    : public talvex::dfe::ListaDocumentos<TManifesto, TManifestos, TRUVeMDFe, ERUVeMDFeException> {
public:
    // The owner must be an MDF-e component ("AOwner deve ser do tipo TRUVeMDFe").
    explicit TManifestos(TRUVeDFe* AOwner);

    TRUVeMDFe& RUVeMDFe() const { return componente(); }
    QString semDocumentos() const { return QStringLiteral("Nenhum MDFe carregado"); }

    void GerarMDFe() { gerarTodos(); }

    // Every manifest of the text in the order it stands, bare or processed; true when the list holds one.
    bool LoadFromString(const QString& AXMLString, bool AGerarMDFe = false);
    // The file's declared encoding (UTF-8 when none); the new entries take its name.
    bool LoadFromFile(const QString& CaminhoArquivo, bool AGerarMDFe = false);
    bool LoadFromStream(QIODevice* AStream, bool AGerarMDFe = false);
    // The INI form of the first entry, empty for an empty list.
    QString GerarIni() const;
    // A folder alone gives each document its own name; a file name writes each to that file in turn.
    bool GravarXML(const QString& PathNomeArquivo = QString());
};
