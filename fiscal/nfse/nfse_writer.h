#pragma once

// Base of every NFS-e layout writer: the formatting choices each layout reads (dates, item code, rates,
// occurrences), with the city-table parameters that change them; the shared operations (item code, rate,
// discrimination from the service items, the Id texts, CNPJ/CPF elements, the service and city lookups);
// and the tax-reform IBS/CBS groups of the DPS and of the NFS-e, written from their field tables.

#include "fiscal/dfe/xml_writer.h"
#include "fiscal/nfse/nfse_conversao.h"
#include "fiscal/nfse/tabela_cidades.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace talvex::nfse {

class IRUVeNFSeXProvider;
class TNFSe;
class TIBSCBSDPS;
class TDadosdaPessoa;
class Tvalorestrib;
class TgIBSCBS;

class TXmlWriterOptions : public TRUVeXmlWriterOptions {
public:
    bool AjustarTagNro = true;
    bool NormatizarMunicipios = false;
    TRUVeTagAssinatura GerarTagAssinatura = TRUVeTagAssinatura::taSempre;
    QString PathArquivoMunicipios;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
    bool GerarTodasSecoes = false;
    bool Documentar = false;
};

// The content of a JSON string holding the text (quotes, backslashes and control characters escaped).
QString EscaparTextoJson(const QString& ATexto);

// The forms, besides the plain and the XML-escaped one, in which a provider sends a secret.
enum FormaSegredo : unsigned {
    fsMinusculas = 1,    // lower-cased (a key some cities take so)
    fsJson = 2,          // escaped as a JSON string's content
    fsPercentual = 4,    // percent-encoded, as an address's query carries it
    fsEscapadoDuplo = 8, // escaped twice: a header record that travels as escaped text
};

// Every configured secret replaced by a mask, also in its XML-escaped form and in the forms the provider
// names (FormaSegredo flags): what is saved, logged or shown goes through here. Empty secrets are ignored.
QString mascararSegredos(const QString& texto, const QStringList& segredos, unsigned formas = 0);

namespace leiaute {
struct Acesso;
}

class TNFSeWClass : public TRUVeXmlWriter {
    // The frame's generic writer and reader of own layouts (leiaute_proprio.cpp) use the readings and the
    // provider a layout class uses.
    friend struct leiaute::Acesso;

public:
    // The provider that makes the writer, not owned. A layout writer's constructor runs its own
    // DefinirConfiguracao after this one (C++ does not reach the derived override from here).
    explicit TNFSeWClass(IRUVeNFSeXProvider& AOwner);
    ~TNFSeWClass() override;

    std::unique_ptr<TRUVeXmlWriterOptions> CreateOptions() override;
    TXmlWriterOptions& Opcoes() { return static_cast<TXmlWriterOptions&>(TRUVeXmlWriter::Opcoes()); }
    // Each layout writer provides it.
    bool GerarXml() override;
    // The digits of the note's Id followed by ".xml".
    QString ObterNomeArquivo() override;
    // The lines of a positional text layout, each ended by CR LF; empty for XML layouts.
    QString ConteudoTxt() const;
    QStringList& LinhasTxt() { return FConteudoTxt; }

    virtual void DefinirConfiguracao();
    virtual void MontarIdRps();
    virtual void MontarIdDeclaracao();
    virtual std::unique_ptr<TRUVeXmlNode> GerarCnpj(const QString& Cnpj);
    virtual std::unique_ptr<TRUVeXmlNode> GerarCpfCnpj(const QString& CpfCnpj);

    static QString PadronizarItemServico(const QString& Codigo);
    static QString AjustarCodigoItemServico(const QString& Codigo,
                                            RUVeNFSeXConversao::TFormatoItemListaServico AFormato);
    static double AjustarAliquota(double Aliquota, bool DivPor100);
    void MontarDiscriminacaoItens();
    // The service-code table: the file the provider names, when it exists; the lines given by
    // SetParamsTabW otherwise.
    void CarregarIniParamsTab(bool SomenteSeNaoCarregado);
    QString BuscarDescricaoServico(const QString& Codigo);
    void BuscarUFNomeMunicipio(int Codigo, QString& UF, QString& Nome) const;
    void SetParamsTabW(const QStringList& ALinhas) { FTabelaServicos.Linhas = ALinhas; }
    const QStringList& ParamsTabW() const { return FTabelaServicos.Linhas; }

    // The note in the component's INI form, through TNFSeIniWriter, with the sections and documentation
    // the options ask for.
    virtual QString GerarIni();

    // The tax-reform groups.
    virtual std::unique_ptr<TRUVeXmlNode> GerarIBSCBS(TIBSCBSDPS& IBSCBS);
    virtual std::unique_ptr<TRUVeXmlNode> GerarDest(TDadosdaPessoa& Dest);
    virtual std::unique_ptr<TRUVeXmlNode> GerarValoresIBSCBS(Tvalorestrib& Valores);
    virtual std::vector<std::unique_ptr<TRUVeXmlNode>> GerarDocumentos();
    virtual std::unique_ptr<TRUVeXmlNode> GerargIBSCBS(TgIBSCBS& gIBSCBS);
    std::unique_ptr<TRUVeXmlNode> GerarIBSCBSNFSe();

    // The context the provider gives before GerarXml.
    TNFSe* NFSe = nullptr;
    RUVeNFSeXConversao::TVersaoNFSe VersaoNFSe = RUVeNFSeXConversao::TVersaoNFSe::ve100;
    TRUVeTipoAmbiente Ambiente = TRUVeTipoAmbiente::taProducao;
    int CodMunEmit = 0;
    QString Usuario, Senha, ChaveAcesso, ChaveAutoriz, FraseSecreta, CNPJPrefeitura;
    RUVeNFSeXConversao::TnfseProvedor Provedor = RUVeNFSeXConversao::TnfseProvedor::proNenhum;
    QString CNPJEmitente;
    // Any text of this writer that is saved, logged or shown, with the credentials above masked.
    QString TextoSeguro(const QString& texto) const;

    TRUVeTipoCampo FormatoEmissao = TRUVeTipoCampo::tcDatHor;
    TRUVeTipoCampo FormatoCompetencia = TRUVeTipoCampo::tcDatHor;
    RUVeNFSeXConversao::TFormatoItemListaServico FormatoItemListaServico =
        RUVeNFSeXConversao::TFormatoItemListaServico::filsComFormatacao;
    RUVeNFSeXConversao::TFormatoDiscriminacao FormatoDiscriminacao =
        RUVeNFSeXConversao::TFormatoDiscriminacao::fdNenhum;
    TRUVeTipoCampo FormatoAliq = TRUVeTipoCampo::tcDe4;
    bool DivAliq100 = false;
    int NrMinExigISS = 1, NrMaxExigISS = 1, NrOcorrItemListaServico = 1;
    bool GerarIDRps = false, GerarNSRps = true;
    const TabelaCidades* IniParams = nullptr; // the city table, not owned

    int NrOcorrtpOper = 0, NrOcorrindDest = 1, NrOcorrCST = 1, NrOcorrcCredPres = 0, NrOcorrCSTReg = 1;
    bool GerarGrupoDest = true, GerarImovel = true, GerargReeRepRes = true, GerarTribRegular = true,
         GerargDif = true;
    int NrOcorrtpAmb = 1, NrOcorrindFinal = 0, NrOcorrcIndOp = 1, NrOcorrfinNFSe = 1;
    QString TagIBSCBS, TagCST, TagCSTReg;
    bool IDNFSeVazio = false, IDDPSVazio = false, GerarGrupoIBSCBSNFSe = false;
    int TamMinimo = 1;

protected:
    IRUVeNFSeXProvider& Provider() const { return FpAOwner; }
    // The model's free text with its line-break marker turned into the city's.
    QString ComQuebras(const QString& texto) const;

    // The property: its registration, then its CIB or its address.
    std::unique_ptr<TRUVeXmlNode> GerarImovelIBSCBS(TIBSCBSDPS& IBSCBS);

private:
    std::unique_ptr<TRUVeXmlNode> GerargRefNFSe(TIBSCBSDPS& IBSCBS);

    IRUVeNFSeXProvider& FpAOwner;
    TabelaServicos FTabelaServicos;
    QStringList FConteudoTxt;
};

} // namespace talvex::nfse
