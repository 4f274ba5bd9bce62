#pragma once

// The national distribution service: the request for documents after an NSU, for one NSU or for one access
// key, and the reader of the reply, whose entries are gzip-compressed, Base64-encoded documents and events.

#include "fiscal/dfe/campos_distdfe.h"
#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_items.h"
#include "platform/base/currency.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

// The event layout has a group named emit; Qt's keyword macro would swallow it (use Q_EMIT instead).
#ifdef emit
#undef emit
#endif

class TRUVeDFe;
class TRUVeXmlNode;

class TDistDFeInt {
public:
    TDistDFeInt(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg,
                const QString& AtagconsChDFe, const QString& AtagchDFe, bool AGerarcUFAutor);
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    int cUFAutor = 0;
    QString CNPJCPF, ultNSU, NSU, Chave;
    QString GerarXML();
    QString ObterNomeArquivo() const;

private:
    QString FpVersao, FpNameSpace, FptagGrupoMsg, FptagconsChDFe, FptagchDFe;
    bool FpGerarcUFAutor;
};

class TresDFe {
public:
    QString chDFe, CNPJCPF, xNome, IE;
    QDateTime dhEmi;
    TTipoNFe tpNF = TTipoNFe::tnEntrada;
    Currency vNF;
    QString digVal;
    QDateTime dhRecbto;
    QString nProt;
    TSituacaoDFe cSitDFe = TSituacaoDFe::snAutorizado;
};

class TresEvento {
public:
    int cOrgao = 0;
    QString CNPJCPF, chDFe;
    QDateTime dhEvento;
    TRUVeTipoEvento tpEvento = TRUVeTipoEvento::teNaoMapeado;
    short nSeqEvento = 0;
    QString xEvento;
    QDateTime dhRecbto;
    QString nProt;
};

class TDetEventoCTe {
public:
    QString chCTe;
    TModal modal = TModal::mdRodoviario;
    QDateTime dhEmi;
    QString nProt;
    QDateTime dhRecbto;
};

class TDetEventoEmit {
public:
    QString CNPJ, IE, xNome;
};

class TitensAverbadosCollectionItem {
public:
    QDateTime dhEmbarque, dhAverbacao;
    QString nDue;
    int nItem = 0, nItemDue = 0;
    double qItem = 0;
    int motAlteracao = 0;
};

class TitensAverbadosCollection : public DFeItemList<TitensAverbadosCollectionItem> {};

class TprocEvento_DetEvento {
public:
    QString versao, descEvento, nProt, xJust, xCorrecao;
    int tpAutor = 0;
    QString verAplic;
    TDetEventoCTe CTe;
    TDetEventoEmit emit;
    TitensAverbadosCollection itensAverbados;
};

class TprocEvento_RetInfEvento {
public:
    QString Id;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    QString verAplic;
    int cOrgao = 0, cStat = 0;
    QString xMotivo, chDFe;
    TRUVeTipoEvento tpEvento = TRUVeTipoEvento::teNaoMapeado;
    QString xEvento;
    int nSeqEvento = 0;
    QString CNPJDest, emailDest;
    int cOrgaoAutor = 0;
    QDateTime dhRegEvento;
    QString nProt;
};

class TprocEvento {
public:
    QString Id;
    int cOrgao = 0;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    QString CNPJ, chDFe;
    QDateTime dhEvento;
    TRUVeTipoEvento tpEvento = TRUVeTipoEvento::teNaoMapeado;
    int nSeqEvento = 0;
    QString verEvento;
    TprocEvento_DetEvento detEvento;
    TprocEvento_RetInfEvento RetinfEvento;
};

class TdocZipCollectionItem {
public:
    QString NSU;
    TSchemaDFe schema = TSchemaDFe::schresNFe;
    QString InfZip;
    TresDFe resDFe;
    TresEvento resEvento;
    TprocEvento procEvento;
    QString XML;
    // Folder and file name for saving; empty when the entry has no file name.
    QString NomeArq;
};

class TdocZipCollection : public DFeItemList<TdocZipCollectionItem> {};

class TRetDistDFeInt {
public:
    // ADocumento: the family's rows of what is read from a full document.
    TRetDistDFeInt(TRUVeDFe* AOwner, const QString& AtpDFe,
                   const talvex::dfe::campos::DocumentoDistribuido& ADocumento);

    QString versao;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QDateTime dhResp;
    QString ultNSU, maxNSU;
    TdocZipCollection& docZip() { return FdocZip; }
    QByteArray XML;
    QString XmlRetorno;
    // A decoded entry larger than this is refused (the reply is then read as failed).
    qint64 TamanhoMaximoDocumento = 32 * 1024 * 1024;

    bool LerXml();
    // Why the last LerXml gave false; empty after a reading that succeeded.
    const QString& ErroLeitura() const { return FErroLeitura; }
    void CarregarArquivo(const QString& AArquivo);
    bool LerXMLFromFile(const QString& AArquivo, const QString& AtpDFe);

    void LerLoteDistDFeInt(const TRUVeXmlNode* ANode);
    void LerDocumentoDecodificado(const QByteArray& AXml, int AIndex);
    void LerResumo(const TRUVeXmlNode* ANode, int AIndex);
    void LerResumoEvento(const TRUVeXmlNode* ANode, int AIndex);
    void LerDocumento(const TRUVeXmlNode* ANode, int AIndex);
    void LerEvento(const TRUVeXmlNode* ANode, int AIndex);
    void LerGrupo_ide(const TRUVeXmlNode* ANode, int AIndex);
    void LerGrupo_emit(const TRUVeXmlNode* ANode, int AIndex);
    void LerGrupo_total(const TRUVeXmlNode* ANode, int AIndex);
    void LerGrupo_vPrest(const TRUVeXmlNode* ANode, int AIndex);
    void LerGrupo_infProt(const TRUVeXmlNode* ANode, int AIndex);
    void LerGrupo_detEvento(const TRUVeXmlNode* ANode, int AIndex);
    void LerGrupo_detEvento_CTe(const TRUVeXmlNode* ANode, int AIndex);
    void LerGrupo_detEvento_emit(const TRUVeXmlNode* ANode, int AIndex);
    void LerGrupo_detEvento_itensAverbados(const TRUVeXmlNode* ANode, int AIndex);
    void LerGrupo_retEvento(const TRUVeXmlNode* ANode, int AIndex);
    QString GerarPathDistribuicao(const TdocZipCollectionItem& AItem) const;
    QString GerarNomeArquivo(const TdocZipCollectionItem& AItem) const;

private:
    TRUVeDFe* FOwner;
    QString FptpDFe;
    talvex::dfe::campos::DocumentoDistribuido FDocumento;
    TdocZipCollection FdocZip;
    QString FErroLeitura;
};

// Inflates gzip, zlib or raw-deflate data; raises when the data is broken or inflates beyond the limit.
QByteArray DFeDescompactar(const QByteArray& ADados, qint64 ALimite);
