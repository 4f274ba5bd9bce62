#pragma once

// Base of every NFS-e layout reader: the preparation of the text before parsing, whether it is an RPS or an
// issued NFS-e, the values many layouts carry in the same odd ways (rates as fractions, item codes without
// dots, items inside the description, the link inside the free text), and the tax-reform IBS/CBS groups read
// through their field tables. A bad code or a text that is no number does not stop the read: each is noted
// with its element, the rest is read, and the layout reader raises them together at the end.

#include "fiscal/dfe/xml_writer.h"
#include "fiscal/nfse/nfse_conversao.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/base/decimal.h"

#include <QStringList>
#include <functional>
#include <memory>

class TRUVeXmlNode;
class TRUVeXmlDocument;
class TCustomIniFile;

namespace talvex::nfse {

class IRUVeNFSeXProvider;
class TNFSe;
class TEndereco;
class TIBSCBSDPS;
class TIBSCBSNfse;
class TDadosdaPessoa;
class Tender;
class TDadosimovel;
class TenderImovel;
class Tvalorestrib;
class TgReeRepRes;
class TdFeNacional;
class TdocFiscalOutro;
class TdocOutro;
class Tfornec;
class Ttrib;
class TgIBSCBS;
class TgTribRegular;
class TgDif;

// The accented letters' HTML references some cities put in XML ("&aacute;" ...), which no XML parser knows,
// replaced by their letters.
QString TrocarEntidadesDeLetras(const QString& ATexto);
// Every "&" that begins no character reference and none of the five predefined entities as "&amp;".
QString EscaparEComercialSolto(const QString& ATexto);

namespace leiaute {
struct Acesso;
}

class TNFSeRClass : public TRUVeXmlReader {
    // The frame's generic writer and reader of own layouts (leiaute_proprio.cpp) use the readings and the
    // provider a layout class uses.
    friend struct leiaute::Acesso;

public:
    // The provider that makes the reader, not owned.
    explicit TNFSeRClass(IRUVeNFSeXProvider& AOwner);
    ~TNFSeRClass() override;

    // Each layout reader provides it.
    bool LerXml() override;
    virtual void DefinirConfiguracao();
    virtual RUVeNFSeXConversao::TtpXML IdentificarXmlNFSe(const QString& Arquivo);
    // The kind of a note handed as a node (NoLido): by default its text told as IdentificarXmlNFSe tells it;
    // a layout that knows its elements tells it from the tree.
    virtual RUVeNFSeXConversao::TtpXML IdentificarNoNFSe(const TRUVeXmlNode* ANo);
    // IdentificarXmlNFSe's rule told from the tree: an NFS-e when an InfNfse or IdentificacaoNfse (any
    // prefix, any case) is at or below ANo.
    static RUVeNFSeXConversao::TtpXML IdentificarNoPadrao(const TRUVeXmlNode* ANo);
    // An answer that is an escaped document as a whole is unescaped, level by level; escaped markup inside
    // a text stays text. HTML letter references become their letters and a bare "&" is escaped, so that the
    // parser takes what municipalities send.
    virtual QString NormatizarXml(const QString& XML);
    // Whether a note handed as a node (NoLido) is read in place. A layout whose NormatizarXml changes the
    // text beyond what the parser decodes reads the node's text instead.
    virtual bool LerNoEmLugar() const { return true; }
    // A document carried as an element's text, parsed on its own; null when the text is no document.
    static std::unique_ptr<TRUVeXmlDocument> DocumentoDoTexto(const QString& Texto);

    static double NormatizarAliquota(double Aliquota);
    static QString CompletarCodigoServico(const QString& Codigo);
    QString CompletarItemListaServico(const QString& Codigo);
    QString BuscarDescricaoServico(const QString& Codigo);
    void CarregarIniParamsTab(bool SomenteSeNaoCarregado);
    void BuscarUFNomeMunicipio(int Codigo, QString& UF, QString& Nome) const;
    // The city's name of the address from its IBGE code, and its state where it has none; a code that is no
    // number leaves both as they are.
    void CompletarCidade(TEndereco& AEndereco) const;
    void SetParamsTab(const QStringList& ALinhas) { FTabelaServicos.Linhas = ALinhas; }
    const QStringList& ParamsTab() const { return FTabelaServicos.Linhas; }
    // Service items written into the description; a JSON block that is not valid JSON leaves the
    // description as text.
    void LerItensDiscriminacao(const QString& Texto);
    void LerCampoLink();

    // The tax-reform groups; an absent node reads nothing.
    virtual void LerIBSCBS(const TRUVeXmlNode* ANode, TIBSCBSDPS& IBSCBS);
    virtual void LerRefNFSe(const TRUVeXmlNode* ANode, TIBSCBSDPS& IBSCBS);
    virtual void LerDest(const TRUVeXmlNode* ANode, TDadosdaPessoa& Dest);
    virtual void LerEndDest(const TRUVeXmlNode* ANode, Tender& Ender);
    virtual void LerImovel(const TRUVeXmlNode* ANode, TDadosimovel& Imovel);
    virtual void LerEndImovel(const TRUVeXmlNode* ANode, TenderImovel& Ender);
    virtual void LerValoresIBSCBS(const TRUVeXmlNode* ANode, Tvalorestrib& Valores);
    virtual void LerDocumentos(const TRUVeXmlNode* ANode, TgReeRepRes& gReeRepRes);
    virtual void LerdFeNacional(const TRUVeXmlNode* ANode, TdFeNacional& D);
    virtual void LerdocFiscalOutro(const TRUVeXmlNode* ANode, TdocFiscalOutro& D);
    virtual void LerdocOutro(const TRUVeXmlNode* ANode, TdocOutro& D);
    virtual void LerFornec(const TRUVeXmlNode* ANode, Tfornec& F);
    virtual void LerTribIBSCBS(const TRUVeXmlNode* ANode, Ttrib& Trib);
    virtual void LergIBSCBS(const TRUVeXmlNode* ANode, TgIBSCBS& G);
    virtual void LergTribRegular(const TRUVeXmlNode* ANode, TgTribRegular& G);
    virtual void LergDif(const TRUVeXmlNode* ANode, TgDif& G);
    void LerIBSCBSNFSe(const TRUVeXmlNode* ANode, TIBSCBSNfse& IBSCBS);

    // The INI form of a note (the component's own text form), held in Arquivo as INI text: a text that is
    // not INI text is refused ("String INI informada não é válida."), a file is never opened from here. The
    // RPS form is read ("TipoXML" empty, absent or "RPS" in any case); any other form gives false and reads
    // nothing. A value that is no number or date, or a code the tax-reform tables do not know, raises before
    // the note is touched, naming section and key.
    virtual bool LerIni();
    bool LerIniRps(TCustomIniFile& AINIRec);
    // The base reads no NFS-e form; a layout that needs it provides its own.
    virtual bool LerIniNfse(TCustomIniFile& AINIRec);
    virtual void LerIniIBSCBSDPS(TCustomIniFile& AINIRec, TIBSCBSDPS& IBSCBS);
    virtual void LerIniValoresIBSCBS(TCustomIniFile& AINIRec, Tvalorestrib& Valores);
    void LerIniIBSCBSNFSe(TCustomIniFile& AINIRec, TIBSCBSNfse& IBSCBS);

    // What could not be read, one line each with its element; empty after a clean read.
    const QStringList& Erros() const { return FErros; }
    // What was read otherwise than the text says without stopping the read (an empty or unknown code that
    // leaves the note's value as it was), one line each with its element; the caller passes them on.
    const QStringList& Alertas() const { return FAlertas; }
    // Both lists emptied; every reading starts so.
    void LimparErros() {
        FErros.clear();
        FAlertas.clear();
    }
    // Raises ERUVeNFSeException with every line when there are any.
    void VerificarErros() const;

    TNFSe* NFSe = nullptr;
    RUVeNFSeXConversao::TnfseProvedor Provedor = RUVeNFSeXConversao::TnfseProvedor::proNenhum;
    RUVeNFSeXConversao::TtpXML tpXML = RUVeNFSeXConversao::TtpXML::txmlRPS;
    // The note as a node of a tree already parsed (an answer's), not owned: IniciarLeitura reads it in
    // place, its namespaces those in scope in that tree, with no text prepared or parsed again. Arquivo
    // still holds its text for the readers that parse their own.
    const TRUVeXmlNode* NoLido = nullptr;
    TRUVeTipoAmbiente Ambiente = TRUVeTipoAmbiente::taProducao;
    const TabelaCidades* IniParams = nullptr; // the city table, not owned
    // The IBGE code of the city whose documents are read: its zone is the clock of a date-time without
    // offset.
    int CodMunicipio = 0;
    // Looked up once per city for the reader's life: every date of a note reads through it.
    QTimeZone FusoDaCidade() const { return FFuso.De(IniParams, CodMunicipio); }
    // The zone of IniParams' CodMunicipio already looked up (by the provider, once for all of an answer's
    // notes); set after both.
    void DefinirFusoDaCidade(const QTimeZone& AFuso) { FFuso.Definir(IniParams, CodMunicipio, AFuso); }
    // The service table's lines already read (by the provider, once for all of an answer's notes): the
    // reader reads no file for them.
    void DefinirTabelaServicos(const QStringList& ALinhas) {
        FTabelaServicos.Linhas = ALinhas;
        FTabelaDada = true;
    }

protected:
    IRUVeNFSeXProvider& Provider() const { return FpAOwner; }
    // What every layout reader does first: the text prepared, its kind told, parsed, and the note cleared.
    // Returns the root; raises when there is no text or no root element.
    const TRUVeXmlNode* IniciarLeitura();
    // Raises, naming it, when an element at or below ANo kept a prefix nobody declared.
    static void RecusarPrefixoSolto(const TRUVeXmlNode* ANo);
    QString FpQuebradeLinha;
    // The readings that note a failure instead of reading a zero.
    DecimalExato decimalLido(const TRUVeXmlNode* no, const talvex::dfe::Campo& c, const DecimalExato& atual);
    int inteiroLido(const TRUVeXmlNode* no, const talvex::dfe::Campo& c, int atual);
    QDateTime dataLida(const TRUVeXmlNode* no, const talvex::dfe::Campo& c, const QDateTime& atual);
    void anotar(const QString& elemento, const QString& mensagem);
    void alertar(const QString& elemento, const QString& mensagem);
    // Reading a note the city issued, the codes its table does not know become alerts (alertar); reading an
    // RPS, none: an empty function, and they are refused.
    std::function<void(const QString&, const QString&)> AlertaDaNota();
    // A known code becomes the note's IssRetido; an unknown one is noted and leaves it as it was, so it is
    // never taken for a retention.
    // (A layout whose city reads the codes otherwise than it writes them tells the two apart here.)
    virtual void AtribuirIssRetido(const QString& ACodigo);
    // The city's line-break text in a free text becomes CR LF.
    QString SemQuebras(const QString& texto) const;
    // The reading run once, on a copy of the note that becomes the note when it goes through: a document
    // that cannot be read raises before the note is touched.
    void LerEmRascunho(const std::function<void()>& ALer);
    // A layout's whole reading when the document tells its kind: on a draft, the errors cleared, the kind
    // ATipo gives the root (raising for a document of neither kind) set on the reader and the note, ALer's
    // reading of the root, the document released and the failures noted raised; ALer's result.
    bool LerPeloTipo(const std::function<RUVeNFSeXConversao::TtpXML(const TRUVeXmlNode*)>& ATipo,
                     const std::function<bool(const TRUVeXmlNode*)>& ALer);
    // The INI text of Arquivo after the entry checks of every INI reading: text only (a file is read by a
    // call that names one), and a note to read into.
    QString TextoIniDeEntrada() const;
    // The failures of one INI step: added to the reading in course, or raised when the step runs alone.
    void fecharLeituraIni(const QStringList& erros);
    // The INI form as an ABRASF family reads it (familia: the ini::abrasf mask): only "TipoXML" = "NFSE"
    // is the NFS-e form, whose identification keys are read; any other value, or none, is an RPS and those
    // keys are skipped. The ABRASF keys the component's form lacks are read as well.
    bool LerIniAbrasf(unsigned familia);

private:
    template <class E, class F>
    void codigo(const TRUVeXmlNode* no, const talvex::dfe::Campo& c, E& destino, F conversor,
                bool vazioConverte);

    IRUVeNFSeXProvider& FpAOwner;
    TabelaServicos FTabelaServicos;
    QStringList FErros, FAlertas;
    QStringList* FErrosIni = nullptr;
    bool FIniIdentificacaoNFSe = true;
    // ALer run on a scratch note, then on the note: what raises leaves the note and the provider as they
    // were.
    void lerIniEmRascunho(const std::function<void()>& ALer);
    mutable FusoGuardado FFuso;
    bool FTabelaDada = false;
};

// "." and "," both separate decimals (of several, only the last counts); false for a text that is no number.
bool lerDecimalNFSe(const QString& texto, double& valor);
bool lerDecimalNFSe(const QString& texto, DecimalExato& valor);
// A date written the Brazilian way, "dd/MM/yyyy" (day and month of one or two digits), with "hh:mm" or
// "hh:mm:ss" after a blank or a "T", on the clock of the zone given (none: the machine's); whatever the
// process locale. False, the value untouched, for any other text or a day that does not exist.
bool lerDataBrasileira(const QString& texto, const QTimeZone& zona, QDateTime& valor);

} // namespace talvex::nfse
