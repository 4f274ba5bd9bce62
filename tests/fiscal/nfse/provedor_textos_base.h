#pragma once

// A provider whose converters give the base codes every provider starts from, read back without regard to
// case (a text that is no code gives the type's first value), and which does the INI form through the
// frame's writer and reader. A variant with codes and a line-break string of its own stands for a provider
// that replaces them. LerXML keeps the text as it came and takes the numbers from it, which is all the note
// list needs of a reader.

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_ini.h"
#include "fiscal/nfse/nfse_reader.h"
#include "provedor_roteirizado.h"

#include <QRegularExpression>
#include <utility>
#include <vector>

namespace talvex::nfse::teste {

template <class E> class Codigos {
public:
    Codigos(std::initializer_list<std::pair<E, const char*>> l) {
        for (const auto& [v, t] : l)
            FTabela.emplace_back(v, QString::fromUtf8(t));
    }
    QString para(E v) const {
        for (const auto& [e, t] : FTabela)
            if (e == v)
                return t;
        return QString();
    }
    E de(bool& ok, const QString& s) const {
        for (const auto& [e, t] : FTabela)
            if (t.compare(s, Qt::CaseInsensitive) == 0) {
                ok = true;
                return e;
            }
        ok = false;
        return E(0);
    }

private:
    std::vector<std::pair<E, QString>> FTabela;
};

#define TALVEX_CODIGOS(Tipo, ParaTexto, DeTexto, tabela)                                                     \
    QString ParaTexto(Tipo t) override {                                                                     \
        return tabela.para(t);                                                                               \
    }                                                                                                        \
    Tipo DeTexto(bool& ok, const QString& s) override {                                                      \
        return tabela.de(ok, s);                                                                             \
    }

class ProvedorTextosBase : public ProvedorRoteirizado {
public:
    explicit ProvedorTextosBase(QString AClasse = QStringLiteral("TProvedorTextosBase"))
        : ProvedorRoteirizado(std::move(AClasse)) {}

    QString GerarIni(TNFSe& ANFSe) override {
        TNFSeIniWriter w(ANFSe, *this);
        w.GerarSecaoOpcional = gerarTodasSecoes;
        w.Documentar = documentar;
        return w.GerarArquivoIni();
    }
    bool LerIni(const QString& aIni, TNFSe& ANFSe) override {
        TNFSeRClass r(*this);
        r.NFSe = &ANFSe;
        r.Arquivo = aIni.toUtf8();
        return r.LerIni();
    }
    bool LerXML(const QString& aXml, TNFSe& ANFSe, TtpXML& ATipo, QString& aXmlTratado) override {
        chamadas << QStringLiteral("LerXML");
        static const QRegularExpression numero(QStringLiteral("<(?:\\w+:)?Numero>([^<]*)<"));
        static const QRegularExpression nfse(QStringLiteral("<(?:\\w+:)?(?:Comp)?Nfse[ >]"));
        const auto m = numero.match(aXml);
        ATipo = nfse.match(aXml).hasMatch() ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
        if (m.hasMatch())
            (ATipo == TtpXML::txmlNFSe ? ANFSe.Numero : ANFSe.IdentificacaoRps.Numero) = m.captured(1);
        aXmlTratado = aXml;
        return true;
    }
    bool GerarXml(TNFSe& ANFSe, QString& aXml, QString& aAlertas) override {
        chamadas << QStringLiteral("GerarXml");
        aXml = QStringLiteral("<Rps><Numero>%1</Numero><Discriminacao>%2</Discriminacao></Rps>")
                   .arg(ANFSe.IdentificacaoRps.Numero, ANFSe.Servico.Discriminacao);
        aAlertas = alertas;
        return true;
    }

    bool gerarTodasSecoes = false, documentar = false;
    QString alertas;

    TALVEX_CODIGOS(TnfseSimNao, SimNaoToStr, StrToSimNao, simNao)
    TALVEX_CODIGOS(TnfseSimNaoOpc, SimNaoOpcToStr, StrToSimNaoOpc, simNaoOpc)
    TALVEX_CODIGOS(TnfseSituacaoTributaria, SituacaoTributariaToStr, StrToSituacaoTributaria,
                   situacaoTributaria)
    TALVEX_CODIGOS(TSituacaoTrib, SituacaoTribToStr, StrToSituacaoTrib, situacaoTrib)
    TALVEX_CODIGOS(TnfseRegimeEspecialTributacao, RegimeEspecialTributacaoToStr,
                   StrToRegimeEspecialTributacao, regime)
    TALVEX_CODIGOS(TnfseResponsavelRetencao, ResponsavelRetencaoToStr, StrToResponsavelRetencao, responsavel)
    TALVEX_CODIGOS(TTipoPessoa, TipoPessoaToStr, StrToTipoPessoa, tipoPessoa)
    TALVEX_CODIGOS(TnfseExigibilidadeISS, ExigibilidadeISSToStr, StrToExigibilidadeISS, exigibilidade)
    TALVEX_CODIGOS(TTipoRPS, TipoRPSToStr, StrToTipoRPS, tipoRps)
    TALVEX_CODIGOS(TTributacao, TributacaoToStr, StrToTributacao, tributacao)
    TALVEX_CODIGOS(TTipoDeducao, TipoDeducaoToStr, StrToTipoDeducao, tipoDeducao)
    TALVEX_CODIGOS(TDeducaoPor, DeducaoPorToStr, StrToDeducaoPor, deducaoPor)
    TALVEX_CODIGOS(TTipoTributacaoRPS, TipoTributacaoRPSToStr, StrToTipoTributacaoRPS, tipoTributacaoRps)
    TALVEX_CODIGOS(TtpDedRed, tpDedRedToStr, StrTotpDedRed, tpDedRed)
    TALVEX_CODIGOS(TnfseCondicaoPagamento, CondicaoPagToStr, StrToCondicaoPag, condicaoPag)
    TALVEX_CODIGOS(TStatusRPS, StatusRPSToStr, StrToStatusRPS, statusRps)

    using R = TnfseRegimeEspecialTributacao;
    Codigos<TnfseSimNao> simNao{{TnfseSimNao::snSim, "1"}, {TnfseSimNao::snNao, "2"}};
    Codigos<TnfseSimNaoOpc> simNaoOpc{
        {TnfseSimNaoOpc::snoSim, "1"}, {TnfseSimNaoOpc::snoNao, "2"}, {TnfseSimNaoOpc::snoNenhum, ""}};
    Codigos<TnfseSituacaoTributaria> situacaoTributaria{{TnfseSituacaoTributaria::stRetencao, "1"},
                                                        {TnfseSituacaoTributaria::stNormal, "2"},
                                                        {TnfseSituacaoTributaria::stSubstituicao, "3"},
                                                        {TnfseSituacaoTributaria::stNenhum, ""}};
    Codigos<TSituacaoTrib> situacaoTrib{{TSituacaoTrib::tsTributadaNoPrestador, "tp"},
                                        {TSituacaoTrib::tsTibutadaNoTomador, "tt"},
                                        {TSituacaoTrib::tsIsenta, "is"},
                                        {TSituacaoTrib::tsImune, "im"},
                                        {TSituacaoTrib::tsNaoTributada, "nt"}};
    Codigos<R> regime{{R::retNenhum, ""}, {R(1), "1"},   {R(2), "2"},   {R(3), "3"},   {R(4), "4"},
                      {R(5), "5"},        {R(6), "6"},   {R(7), "7"},   {R(8), "8"},   {R(9), "9"},
                      {R(10), "10"},      {R(11), "11"}, {R(12), "12"}, {R(13), "13"}, {R(14), "14"}};
    Codigos<TnfseResponsavelRetencao> responsavel{{TnfseResponsavelRetencao::rtTomador, "1"},
                                                  {TnfseResponsavelRetencao::rtPrestador, ""},
                                                  {TnfseResponsavelRetencao::rtIntermediario, "2"},
                                                  {TnfseResponsavelRetencao::rtNenhum, ""}};
    Codigos<TTipoPessoa> tipoPessoa{{TTipoPessoa::tpPFNaoIdentificada, "1"},
                                    {TTipoPessoa::tpPF, "2"},
                                    {TTipoPessoa::tpPJdoMunicipio, "3"},
                                    {TTipoPessoa::tpPJforaMunicipio, "4"},
                                    {TTipoPessoa::tpPJforaPais, "5"}};
    Codigos<TnfseExigibilidadeISS> exigibilidade{
        {TnfseExigibilidadeISS(0), "1"}, {TnfseExigibilidadeISS(1), "2"}, {TnfseExigibilidadeISS(2), "3"},
        {TnfseExigibilidadeISS(3), "4"}, {TnfseExigibilidadeISS(4), "5"}, {TnfseExigibilidadeISS(5), "6"},
        {TnfseExigibilidadeISS(6), "7"}, {TnfseExigibilidadeISS(7), "8"}};
    Codigos<TTipoRPS> tipoRps{{TTipoRPS::trRPS, "1"},
                              {TTipoRPS::trNFConjugada, "2"},
                              {TTipoRPS::trCupom, "3"},
                              {TTipoRPS::trNone, "0"}};
    Codigos<TTributacao> tributacao{{TTributacao::ttIsentaISS, "C"},
                                    {TTributacao::ttNaoIncidencianoMunic, "E"},
                                    {TTributacao::ttImune, "F"},
                                    {TTributacao::ttExigibilidadeSusp, "K"},
                                    {TTributacao::ttNaoTributavel, "N"},
                                    {TTributacao::ttTributavel, "T"},
                                    {TTributacao::ttTributavelFixo, "G"},
                                    {TTributacao::ttTributavelSN, "H"},
                                    {TTributacao::ttMEI, "M"}};
    Codigos<TTipoDeducao> tipoDeducao{{TTipoDeducao::tdNenhum, "1"},        {TTipoDeducao::tdMateriais, "2"},
                                      {TTipoDeducao::tdPercentual, "3"},    {TTipoDeducao::tdValor, "4"},
                                      {TTipoDeducao::tdPercMateriais, "5"}, {TTipoDeducao::tdVeiculacao, "6"},
                                      {TTipoDeducao::tdIntermediacao, "7"}};
    Codigos<TDeducaoPor> deducaoPor{{TDeducaoPor::dpNenhum, ""},
                                    {TDeducaoPor::dpPercentual, "Percentual"},
                                    {TDeducaoPor::dpValor, "Valor"}};
    Codigos<TTipoTributacaoRPS> tipoTributacaoRps{
        {TTipoTributacaoRPS::ttTribnoMun, "T"},         {TTipoTributacaoRPS::ttTribforaMun, "F"},
        {TTipoTributacaoRPS::ttTribnoMunIsento, "A"},   {TTipoTributacaoRPS::ttTribforaMunIsento, "B"},
        {TTipoTributacaoRPS::ttTribnoMunImune, "M"},    {TTipoTributacaoRPS::ttTribforaMunImune, "N"},
        {TTipoTributacaoRPS::ttTribnoMunSuspensa, "X"}, {TTipoTributacaoRPS::ttTribforaMunSuspensa, "V"},
        {TTipoTributacaoRPS::ttExpServicos, "P"}};
    Codigos<TtpDedRed> tpDedRed{{TtpDedRed(0), "1"}, {TtpDedRed(1), "2"}, {TtpDedRed(2), "3"},
                                {TtpDedRed(3), "4"}, {TtpDedRed(4), "5"}, {TtpDedRed(5), "6"},
                                {TtpDedRed(6), "7"}, {TtpDedRed(7), "8"}, {TtpDedRed(8), "9"},
                                {TtpDedRed(9), "99"}};
    Codigos<TnfseCondicaoPagamento> condicaoPag{{TnfseCondicaoPagamento::cpAVista, "1"},
                                                {TnfseCondicaoPagamento::cpNaApresentacao, "2"},
                                                {TnfseCondicaoPagamento::cpAPrazo, "3"},
                                                {TnfseCondicaoPagamento::cpCartaoDebito, "4"},
                                                {TnfseCondicaoPagamento::cpCartaoCredito, "5"}};
    Codigos<TStatusRPS> statusRps{{TStatusRPS::srNormal, "1"}, {TStatusRPS::srCancelado, "2"}};
};

// Codes of its own for the yes/no, person and payment tables, and "|" as its line break.
class ProvedorCodigosProprios : public ProvedorTextosBase {
public:
    ProvedorCodigosProprios() : ProvedorTextosBase(QStringLiteral("TProvedorCodigosProprios")) {
        geral.QuebradeLinha = QStringLiteral("|");
        simNao = {{TnfseSimNao::snSim, "S"}, {TnfseSimNao::snNao, "N"}};
        tipoPessoa = {{TTipoPessoa::tpPFNaoIdentificada, "PFNI"},
                      {TTipoPessoa::tpPF, "PF"},
                      {TTipoPessoa::tpPJdoMunicipio, "PJM"},
                      {TTipoPessoa::tpPJforaMunicipio, "PJF"},
                      {TTipoPessoa::tpPJforaPais, "PJX"}};
        condicaoPag = {{TnfseCondicaoPagamento::cpAVista, "A_VISTA"},
                       {TnfseCondicaoPagamento::cpNaApresentacao, "NA_APRESENTACAO"},
                       {TnfseCondicaoPagamento::cpAPrazo, "A_PRAZO"},
                       {TnfseCondicaoPagamento::cpCartaoDebito, "CARTAO_DEBITO"},
                       {TnfseCondicaoPagamento::cpCartaoCredito, "CARTAO_CREDITO"}};
    }
};

#undef TALVEX_CODIGOS

} // namespace talvex::nfse::teste
