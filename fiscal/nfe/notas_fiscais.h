#pragma once

// The document list of the NF-e component: each item is one NF-e or NFC-e with its model, the XML generated
// from it or loaded into it, its signed XML, the errors of its last checks and the name of its file. The
// list loads documents from files, streams and text, signs and checks them, saves them under their standard
// names and hands them to the DANFE and to e-mail.

#include "fiscal/dfe/entrada_documento.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class TNFe;
class TNFeXmlWriter;
class TNFeXmlReader;
class TProcNFe;
class ERUVeNFeException;
class TRUVeDFe;
class TRUVeDFeDANFeReport;
class TRUVeNFe;
class TConfiguracoesNFe;
class TNotasFiscais;

class NotaFiscal : public talvex::dfe::EntradaDocumento<NotaFiscal, TNFe, TNFeXmlWriter, TNFeXmlReader,
                                                        ERUVeNFeException> {
public:
    explicit NotaFiscal(TNotasFiscais& AOwner);
    ~NotaFiscal() override;
    NotaFiscal(const NotaFiscal&) = delete;
    NotaFiscal& operator=(const NotaFiscal&) = delete;

    TNFe& NFe() const { return *FNFe; }
    // Position in the list.
    int Index() const;

    // Reading gives XMLOriginal; writing reads the text into the model.
    void SetXML(const QString& AValue) { LerXML(AValue); }
    void SetXMLAssinado(const QString& AValue) { FXMLAssinado = AValue; }

    // The frame's Confirmado, Processado and Cancelado under the names of the NF-e.
    bool Confirmada() const { return Confirmado(); }
    bool Processada() const { return Processado(); }
    bool Cancelada() const { return Cancelado(); }

    void Assinar() override;
    // Against the official schema of the document's layout; raises with the failure. Validating and saving
    // take the text as it is while the model writes as it did when the text was made, and write it again
    // first once the model was changed since.
    void Validar();
    // False, with ErroValidacao, when the signature does not hold; never raises.
    bool VerificarAssinatura();
    // The tax authority's rejection rules against the settings, at the current time of the configured zone;
    // false with the report in ErroRegrasdeNegocios.
    bool ValidarRegrasdeNegocios();
    // The INI and JSON forms: the text itself or the name of its file. The document read replaces this
    // one, XML made again (so the key is computed anew) and unsigned; a text that fails to read, or whose
    // XML cannot be made, leaves the item as it was and raises with the form's message. The INI read takes
    // the layout version, environment and emission form the text leaves out from the settings; the JSON
    // read finds them in the new document's defaults.
    bool LerArqIni(const QString& AIniString);
    bool LerJSON(const QString& AJSONString);
    // Raises "NFe Inconsistente para gerar INI. Chave Inválida." while the model has no valid key (no XML
    // generated yet).
    QString GerarNFeIni() const;
    QString GerarJSON() const;

    // No TXT layout is produced: always empty.
    QString GerarTXT() const { return QString(); }
    bool GravarTXT(const QString& NomeArquivo = QString(), const QString& PathArquivo = QString());
    QString CalcularNomeArquivoCompleto(QString NomeArquivo = QString(), QString PathArquivo = QString());

    using EntradaDocumento::ImprimirPDF;
    // Tells the report which document of the list it prints.
    void ImprimirPDF();

private:
    friend EntradaDocumento;
    struct EstadoDoModelo;
    EstadoDoModelo guardarModelo() const;
    void restaurarModelo(const EstadoDoModelo& e);
    void aplicarPadroes(TNFe& ANFe) const;
    // A fresh document with the creation defaults, filled by ALer, takes the place of the model.
    bool substituirPor(const std::function<void(TNFe&)>& ALer);
    void conferirTitular(const QString& docCertificado) const;
    TRUVeNFe& componente() const;
    TConfiguracoesNFe& configuracoes() const;
    static const talvex::dfe::Situacao kSituacao;
    static const talvex::dfe::Impressao<NotaFiscal, TRUVeDFeDANFeReport, TNFe> kImpressao;
    const QString& idDoModelo() const;
    const TProcNFe& protocolo() const;
    void trocarModelo(std::unique_ptr<TNFe> ANFe);
    // The NFe element of the current XML, empty when there is none.
    QString elementoNFe() const;
    void guardarTexto(const QString& AValue) override;
    // The writer's text of a model, with the settings' options.
    QString escrever(TNFeXmlWriter& AWriter) const;

    TNotasFiscais& FOwner;
    std::unique_ptr<TNFe> FNFe;
    std::unique_ptr<TNFeXmlWriter> FWriter;
};

class TNotasFiscais
    : public talvex::dfe::ListaDocumentos<NotaFiscal, TNotasFiscais, TRUVeNFe, ERUVeNFeException> {
public:
    // The owner must be an NF-e component.
    explicit TNotasFiscais(TRUVeDFe* AOwner);

    TRUVeNFe& RUVeNFe() const { return componente(); }
    // "Nenhuma NFe carregada" or "Nenhuma NFCe carregada" by the configured model.
    QString semDocumentos() const;

    NotaFiscal* Insert(int Index);
    NotaFiscal* operator[](int Index) const { return Items(Index); }
    int IndexOf(const NotaFiscal* AItem) const;

    void GerarNFe() { gerarTodos(); }
    // Every document is checked; a report that several documents share is listed once.
    bool ValidarRegrasdeNegocios(QString& Erros);

    // Without a document: the report prints every document of the list.
    void Imprimir();
    void ImprimirCancelado();
    void ImprimirResumido();
    void ImprimirPDF();
    void ImprimirPDF(QIODevice* AStream);
    void ImprimirResumidoPDF();
    void ImprimirResumidoPDF(QIODevice* AStream);

    // The documents of the text in their order, bare or as processed documents; true when the list is not
    // empty afterwards. AGerarNFe regenerates each one from its model.
    bool LoadFromString(const QString& AXMLString, bool AGerarNFe = false);
    // The bytes are UTF-8 unless their declaration names another encoding (then Windows-1252).
    bool LoadFromBytes(const QByteArray& AXML, bool AGerarNFe = false);
    bool LoadFromStream(QIODevice* AStream, bool AGerarNFe = false);
    // The documents loaded get NomeArq = the file.
    bool LoadFromFile(const QString& CaminhoArquivo, bool AGerarNFe = false);
    // One document in the JSON form (text or file name) as a new item, as LoadFromIni takes the INI form;
    // a text that fails adds nothing and raises. True when the list is not empty afterwards.
    bool LoadFromJSON(const QString& AJSONString);
    // The first document in that form; empty for an empty list.
    QString GerarIni() const;
    QString GerarJSON() const;

    // Each document in order, until the first that is not saved.
    bool GravarXML(const QString& APathNomeArquivo = QString());
    bool GravarTXT(const QString& APathNomeArquivo = QString());

private:
    // The linked report; raises when none is linked.
    TRUVeDFeDANFeReport& danfe();
};
