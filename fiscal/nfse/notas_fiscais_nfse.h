#pragma once

// The service invoices of one operation (the RPS of a batch, or the NFS-e read back from a file or an
// answer): each note holds its TNFSe with the XML texts that belong to it, its file names and its state. The
// selected provider does the layout work; the list finds notes by RPS or NFS-e number, loads them from
// files, streams, strings, INI texts and batch files, and saves them. The NF-e family has a list of the same
// name in another namespace.

#include "fiscal/nfse/nfse_class.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QIODevice;
class TRUVeNFSeX;

namespace talvex::nfse {

class TNotaFiscal {
public:
    // The component the note belongs to; raises "AOwner deve ser do tipo TRUVeNFSeX" without one.
    explicit TNotaFiscal(TRUVeNFSeX* AOwner);
    ~TNotaFiscal();
    TNotaFiscal(const TNotaFiscal&) = delete;
    TNotaFiscal& operator=(const TNotaFiscal&) = delete;

    TNFSe& NFSe() { return *FNFSe; }
    const TNFSe& NFSe() const { return *FNFSe; }
    TRUVeNFSeX& RUVeNFSe() const { return *FRUVeNFSe; }

    // The provider's RPS XML of the note, kept in XmlRps with its warnings in Alertas.
    QString GerarXML();
    // The provider reads the text into the note; what it read is kept as XmlNfse, XmlEspelho or XmlRps by
    // its kind, the reader's alerts in Alertas.
    bool LerXML(const QString& AXML);
    // The INI form (text only; see TNFSeRClass::LerIni) read into the note.
    bool LerArqIni(const QString& AIniString);
    QString GerarNFSeIni();

    // An RPS is written under CalcularNomeArquivoCompleto; an NFS-e under NomeArquivo (".xml" added when it
    // has no extension) or, without one, the note's ID followed by "-nfse.xml", in PathArquivo or the
    // general folder. Names made from the ID keep only the characters a file name can take.
    bool GravarXML(const QString& NomeArquivo = QString(), const QString& PathArquivo = QString(),
                   RUVeNFSeXConversao::TtpXML aTipo = RUVeNFSeXConversao::TtpXML::txmlNFSe);
    // The NFS-e XML (the RPS XML when there is none yet, which it then becomes), in UTF-8.
    bool GravarStream(QIODevice& AStream);
    QString CalcularNomeArquivoCompleto(QString NomeArquivo = QString(), QString PathArquivo = QString());

    // The stored text, with the UTF-8 declaration in front when its start declares none.
    QString XmlNfse() const;
    // Reads the new text into the note first, then keeps it.
    void SetXmlNfse(const QString& AValue);
    // What SetXmlNfse keeps, for a note already read from its node in the answer's tree: the text by the
    // kind read (and as XmlNfse), the reading's alerts.
    void GuardarLido(RUVeNFSeXConversao::TtpXML ATipo, const QString& AXml, const QString& AAlertas);

    const QString& Alertas() const { return FAlertas; }

    // Through the component's DANFSe ("Componente DANFSE não associado." without one), which takes the
    // settings' provider (and, but for the stream, the environment) first.
    void Imprimir();
    void ImprimirPDF();
    void ImprimirPDF(QIODevice& AStream);
    // The NFS-e XML named by the note's ID + "-nfse.xml" and, with EnviaPDF, its PDF, which is deleted
    // afterwards (also after a failure) unless ManterPDFSalvo.
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                     bool EnviaPDF = true, const QStringList& sCC = {}, const QStringList& Anexos = {},
                     const QStringList& sReplyTo = {}, bool ManterPDFSalvo = true,
                     const QStringList& sBCC = {});

    QString NomeArq, NomeArqRps, XmlRps, XmlEspelho;
    bool Confirmada = false;

private:
    friend class TNotasFiscais;
    QString nomeDoId(const char* sufixo);

    TRUVeNFSeX* FRUVeNFSe;
    std::unique_ptr<TNFSe> FNFSe;
    QString FXmlNfse, FAlertas;
};

class TNotasFiscais {
public:
    explicit TNotasFiscais(TRUVeNFSeX* AOwner);
    ~TNotasFiscais();
    TNotasFiscais(const TNotasFiscais&) = delete;
    TNotasFiscais& operator=(const TNotasFiscais&) = delete;

    int Count() const { return int(FItens.size()); }
    TNotaFiscal* Items(int Index) const;
    TNotaFiscal* operator[](int Index) const { return Items(Index); }
    void SetItems(int Index, std::unique_ptr<TNotaFiscal> ANota);
    TNotaFiscal* New();
    int Add(std::unique_ptr<TNotaFiscal> ANota);
    void Insert(int Index, std::unique_ptr<TNotaFiscal> ANota);
    void Delete(int Index);
    void Clear();

    void GerarNFSe();
    QString GerarIni();
    // Every note of the component through its DANFSe.
    void Imprimir();
    void ImprimirPDF();
    void ImprimirPDF(QIODevice& AStream);

    // The first note, in the order of the finder's key, whose key equals the one searched; the list keeps its
    // own order (callers address notes by index), the finders search an index sorted once per key.
    TNotaFiscal* FindByRps(const QString& ANumRPS);
    TNotaFiscal* FindByNFSe(const QString& ANumNFSe);
    TNotaFiscal* FindByCnpjCpfSerieRps(const QString& CnpjCpf, const QString& Serie, const QString& ANumRPS);

    // A file the caller names; raises when it cannot be read, the list unchanged.
    bool LoadFromFile(const QString& CaminhoArquivo, bool AGerarNFSe = false);
    bool LoadFromStream(QIODevice& AStream, bool AGerarNFSe = false);
    // A byte-order mark at the start is dropped; every character is kept.
    bool LoadFromString(const QString& AXMLString, bool AGerarNFSe = false);
    // INI text only; a note that does not read (an error, or a form the provider cannot read, which gives
    // false) is not kept.
    bool LoadFromIni(const QString& AIniString);
    // The INI form from the file the caller names (a regular file of bounded size).
    bool LoadFromIniFile(const QString& CaminhoArquivo);
    // A file (or text) with several NFS-e: one note per outermost element of the first kind found, its text
    // as it stands in the source, with the namespace declarations in scope there added to its root, so a
    // signed note still verifies.
    bool LoadFromLoteNfse(const QString& CaminhoArquivo);

    // Each note in order as an NFS-e; a folder alone names each by its ID, a file name names the note when
    // there is one note, and with several each takes its ID name in that folder.
    bool GravarXML(const QString& PathNomeArquivo = QString());

    TRUVeNFSeX& RUVeNFSe() const { return *FRUVeNFSe; }
    const QString& Alertas() const { return FAlertas; }
    QString XMLLoteOriginal, XMLLoteAssinado, NumeroLote;
    bool Transacao = false;

private:
    enum class Chave { Nenhuma, Rps, NFSe, CnpjCpfSerieRps };
    struct Entrada {
        QString texto;
        qint64 numero = 0;
        TNotaFiscal* nota = nullptr;
    };
    TNotaFiscal* procurar(Chave chave, const Entrada& procurada);
    void indexar(Chave chave);
    Entrada entrada(Chave chave, TNotaFiscal* nota) const;
    void nomearCarregadas(int desde, const QString& caminho, bool nomeouArquivo);
    void invalidar() { FChave = Chave::Nenhuma; }

    TRUVeNFSeX* FRUVeNFSe;
    std::vector<std::unique_ptr<TNotaFiscal>> FItens;
    Chave FChave = Chave::Nenhuma;
    std::vector<Entrada> FIndice;
    QString FAlertas;
};

} // namespace talvex::nfse
