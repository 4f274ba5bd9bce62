#pragma once

#include "bankslip/bank_code_tables.h"
#include "bankslip/bank_identity.h"
#include "bankslip/bank_remittance.h"
#include "bankslip/bank_return_reading.h"
#include "bankslip/cnab_record_fwd.h"
#include "bankslip/ruve_boleto_types.h"
#include "bankslip/ruve_calc_digito.h"
#include "bankslip/ruve_tipo_ocorrencia.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

class TRUVeBanco;
class TRUVeBoleto;
class TRUVeCedente;
class TRUVeSacadoAvalista;
class TRUVeTitulo;
namespace talvex::bankslip {
class RemittanceFile;

} // namespace talvex::bankslip

// The generic FEBRABAN layout every bank class derives from: barcode, typeable line, due factor, check digits
// and code tables. It implements each job's interface (identity and nosso número, the code tables, the
// remittance, the return reading); a bank class sets its identity in its constructor and overrides only the
// hooks its bank does differently. The selector creates it as this composite.
class TRUVeBancoClass : public talvex::bankslip::BankIdentity,
                        public talvex::bankslip::BankCodeTables,
                        public talvex::bankslip::BankRemittance,
                        public talvex::bankslip::BankReturnReading {
public:
    explicit TRUVeBancoClass(TRUVeBanco* AOwner);
    ~TRUVeBancoClass() override = default;
    TRUVeBancoClass(const TRUVeBancoClass&) = delete;
    TRUVeBancoClass& operator=(const TRUVeBancoClass&) = delete;

    // The class the selector created, as the bank table names it: the name of the object's own class.
    QString ClassName() const;

    int Digito() const { return fpDigito; }
    const QString& Nome() const { return fpNome; }
    void SetNome(const QString& value) { fpNome = value; }
    int Numero() const { return fpNumero; }
    TRUVeCalcDigito& Modulo() { return fpModulo; }
    int TamanhoAgencia() const { return fpTamanhoAgencia; }
    int TamanhoCarteira() const { return fpTamanhoCarteira; }
    int TamanhoConta() const { return fpTamanhoConta; }
    TRUVeBanco* RUVeBanco() const { return fpAOwner; }
    int TamanhoMaximoNossoNum() const { return fpTamanhoMaximoNossoNum; }
    void SetTamanhoMaximoNossoNum(int value) { fpTamanhoMaximoNossoNum = value; }
    int TamanhoNumeroDocumento() const { return fpTamanhoNumeroDocumento; }
    QStringList& OrientacoesBanco() { return fpOrientacoesBanco; }
    const QString& CodigosMoraAceitos() const { return fpCodigosMoraAceitos; }
    const QString& CodigosGeracaoAceitos() const { return fpCodigosGeracaoAceitos; }
    int NumeroCorrespondente() const { return fpNumeroCorrespondente; }
    void SetNumeroCorrespondente(int value) { fpNumeroCorrespondente = value; }
    int LayoutVersaoArquivo() const { return fpLayoutVersaoArquivo; }
    void SetLayoutVersaoArquivo(int value) { fpLayoutVersaoArquivo = value; }
    int LayoutVersaoLote() const { return fpLayoutVersaoLote; }
    void SetLayoutVersaoLote(int value) { fpLayoutVersaoLote = value; }
    int CasasDecimaisMoraJuros() const { return fpCasasDecimaisMoraJuros; }
    void SetCasasDecimaisMoraJuros(int value) { fpCasasDecimaisMoraJuros = value; }
    int ModuloMultiplicadorInicial() const { return fpModuloMultiplicadorInicial; }
    int ModuloMultiplicadorFinal() const { return fpModuloMultiplicadorFinal; }
    int ModuloMultiplicadorAtual() const { return fpModuloMultiplicadorAtual; }
    const QString& CodParametroMovimento() const { return fpCodParametroMovimento; }
    const QString& DensidadeGravacao() const { return fpDensidadeGravacao; }
    void SetDensidadeGravacao(const QString& value) { fpDensidadeGravacao = value; }
    int QtdRegsLote = 0;
    int QtdRegsCobranca = 0;
    Currency VlrRegsCobranca;

    QString LocalPagamento() { return GetLocalPagamento(); }

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero = QString(),
                                     const QString& Convenio = QString()) override;
    QString TipoDescontoToString(TRUVeTipoDesconto AValue) override;
    QString TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) override;
    TRUVeTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    QString TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    QString CodOcorrenciaToDescricao(int CodOcorrencia) override;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                         const QString& CodMotivo) override;
    QString
    CompOcorrenciaOutrosDadosToDescricao(TRUVeComplementoOcorrenciaOutrosDados CompOcorrencia) override;
    QString CompOcorrenciaOutrosDadosToCodigo(TRUVeComplementoOcorrenciaOutrosDados CompOcorrencia) override;
    TRUVeTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    QString TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia) override;
    QString MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarLinhaDigitavel(const QString& CodigoBarras, TRUVeTitulo* RUVeTitulo) override;
    // The barcode a typeable line stands for (dots and blanks optional); a line whose field digits or general
    // digit do not agree is refused, naming the field.
    QString MontarCodigoBarrasDaLinhaDigitavel(const QString& LinhaDigitavel);
    // The barcode itself when it has 44 digits and its modulo-11 digit agrees; a refusal otherwise.
    QString ConferirCodigoBarras(const QString& CodigoBarras);
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCarteira(TRUVeTitulo* RUVeTitulo) override;
    void GerarRegistroHeader400(int NumeroRemessa, talvex::bankslip::RemittanceFile& ARemessa) override;
    QString GerarRegistroHeader240(int NumeroRemessa) override;
    void GerarRegistroTransacao400(TRUVeTitulo* RUVeTitulo,
                                   talvex::bankslip::RemittanceFile& aRemessa) override;
    QString GerarRegistroTransacao240(TRUVeTitulo* RUVeTitulo) override;
    void GerarRegistroTrailler400(talvex::bankslip::RemittanceFile& ARemessa) override;
    QString GerarRegistroTrailler240(const QStringList& ARemessa) override;
    void GerarRegistroHeader240(int NumeroRemessa, talvex::bankslip::RemittanceFile& ARemessa) override;
    void GerarRegistroTransacao240(TRUVeTitulo* RUVeTitulo,
                                   talvex::bankslip::RemittanceFile& ARemessa) override;
    void GerarRegistroTrailler240(talvex::bankslip::RemittanceFile& ARemessa,
                                  const std::vector<int>& AInicioTitulos) override;
    double CalcularPadraoJuros(TRUVeTitulo* ATitulo) override;
    double CalcularPadraoMulta(TRUVeTitulo* ATitulo) override;
    QString CalcularNomeArquivoRemessa() override;
    // The name of a remittance file a bank numbers within the day, inside the remittance folder: the
    // component's name when it has one, else ABase with the first counter from ADe to AAte (-1: the largest
    // of ADigitos digits), in ADigitos digits (0: as many as it has), and AExtensao whose file the folder
    // lacks; with
    // ASemContadorPrimeiro ABase and AExtensao alone before them. Past AAte the file is refused.
    QString NomeArquivoRemessaDoDia(const QString& ABase, const QString& AExtensao, int ADe, int ADigitos,
                                    int AAte = -1, bool ASemContadorPrimeiro = false) const;

    void LerRetorno400(const QStringList& ARetorno) override;
    void LerRetorno240(const QStringList& ARetorno) override;
    void IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout) override;
    void EncerrarLeituraRetorno(TRUVeLayoutRemessa ALayout) override;
    bool ValidarDadosRetorno(const QString& AAgencia, const QString& AContaCedente,
                             const QString& ACNPJCPF = QString(), bool AValidaCodCedente = false) override;

    // The amounts of a return record into the title, in the order given, each by its field's standard
    // name in the bank's table: despesaCobranca or tarifa (the fee), outrasDespesas, iof, abatimento,
    // desconto, valorRecebido, juros (the interest, as read through its decimals) and outrosCreditos.
    static void LerQuantiasRetorno(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& ARegistro,
                                   std::initializer_list<const char*> ACampos);

    // Back to an empty batch: every remittance starts from zero, also after a failed one.
    void ResetContadoresLote();

    // Whether a remittance record of this length fits the layout: the layout's, or in a CNAB 400 file the
    // other length the bank's records may have.
    bool acceptsRemittanceRecordLength(int layoutLength, int length) const {
        return length == layoutLength ||
               (layoutLength == 400 && fpOutroTamanhoRegistro400 > 0 && length == fpOutroTamanhoRegistro400);
    }
    // That other length (Bradesco's 444-character detail with an NF-e key, a 39-character header...); 0:
    // none.
    int fpOutroTamanhoRegistro400 = 0;
    bool acceptsReturnBankCode(const QString&) const override { return false; }
    // The record types (position 1) the bank writes between the header and the trailer of a CNAB 400
    // return; any other refuses the file.
    const QString& TiposRegistroRetorno400() const { return fpTiposRegistroRetorno400; }
    // The segment letters (position 14) of the details of a CNAB 240 return the bank's reader takes; any
    // other refuses the file, since its title or its payment would be lost or given to the next title.
    const QString& SegmentosRetorno240() const { return fpSegmentosRetorno240; }
    // Whether the bank writes a title's further segments (W, Y) right after its T, without a U between; the
    // standard's order puts them after the U.
    bool OutrosSegmentosSemU240() const { return fpOutrosSegmentosSemU240; }
    // The record types of the titles among them.
    const QString& TiposTituloRetorno400() const { return fpTiposTituloRetorno400; }
    // The record of a CNAB 240 return line by its record type (position 8) and segment (position 14), as
    // the bank writes it; null for a segment without a table here.
    const talvex::bankslip::CnabRecordLayout* LayoutRetorno240(QChar ATipo, QChar ASegmento) const;
    // The record a title's line of a CNAB 400 return of the bank is read with: its own, or the standard's.
    const talvex::bankslip::CnabRecordLayout& LayoutRetornoDetalhe400() const;

    // How the slip prints the nosso número, when the bank prints it in one of the usual forms: as it is, with
    // its check digit after a hyphen, or with the wallet and a slash before that.
    enum class CampoNossoNumero { Numero, NumeroDigito, CarteiraNumeroDigito };
    CampoNossoNumero fpCampoNossoNumero = CampoNossoNumero::Numero;
    // How the slip prints the assignor's code, when the bank prints it in one of the usual forms: the branch,
    // its digit after a hyphen, a slash and the account with its digit after a hyphen; the branch and the
    // assignor's code after a slash, with the branch's digit straight after the branch or after a hyphen; the
    // branch and the account after a slash.
    enum class CampoCodigoCedente {
        AgenciaContaComDigitos,
        AgenciaCodigo,
        AgenciaDigitoCodigo,
        AgenciaHifenDigitoCodigo,
        AgenciaConta
    };
    CampoCodigoCedente fpCampoCodigoCedente = CampoCodigoCedente::AgenciaContaComDigitos;

protected:
    const talvex::bankslip::TabelaOcorrenciasRetorno* OcorrenciasRetorno() override;
    // The table of a bank that keeps one table whatever the layout, as its constructor sets it.
    const talvex::bankslip::TabelaOcorrenciasRetorno* fpOcorrenciasRetorno = nullptr;
    const talvex::bankslip::TabelaOcorrenciasRemessa* OcorrenciasRemessa() override {
        return fpOcorrenciasRemessa;
    }
    // The remittance table of a bank that keeps one table whatever the layout.
    const talvex::bankslip::TabelaOcorrenciasRemessa* fpOcorrenciasRemessa = nullptr;
    // The codes TipoOcorrenciaToCodRemessa gives where they are not those of the bank's remittance table
    // (which the look-up of a code still reads): one table for both layouts, or rows coding each apart.
    const talvex::bankslip::TabelaOcorrenciasRemessa* fpCodigosRemessa = nullptr;
    std::span<const talvex::bankslip::OcorrenciaRemessaLayouts> fpCodigosRemessaLayouts;
    const talvex::bankslip::TabelaMotivos* MotivosRejeicao() override;
    // The motives of a bank that keeps one table whatever the layout, as its constructor sets it.
    const talvex::bankslip::TabelaMotivos* fpMotivosRejeicao = nullptr;
    // The table of the component's layout, for a bank whose CNAB 240 and 400 motives differ.
    const talvex::bankslip::TabelaMotivos* MotivosDoLayout(const talvex::bankslip::TabelaMotivos& A240,
                                                           const talvex::bankslip::TabelaMotivos& A400) const;
    // The table of the component's layout, for a bank whose CNAB 240 and 400 tables differ.
    const talvex::bankslip::TabelaOcorrenciasRetorno*
    OcorrenciasDoLayout(const talvex::bankslip::TabelaOcorrenciasRetorno& A240,
                        const talvex::bankslip::TabelaOcorrenciasRetorno& A400) const;
    // The tables of the CNAB 240 layout of a bank whose 240 and 400 tables differ, as its constructor sets
    // them: with one set, the layout's table is read, the 400 one being the member above.
    const talvex::bankslip::TabelaOcorrenciasRetorno* fpOcorrenciasRetorno240 = nullptr;
    const talvex::bankslip::TabelaMotivos* fpMotivosRejeicao240 = nullptr;
    // What the return names of the assignor into it (the caller reads it only when the component takes the
    // assignor from the file).
    void TomarCedenteDoRetorno(const talvex::bankslip::CedenteDoRetorno& ALido,
                               talvex::bankslip::TomadaInscricao AInscricao = {});
    // A return of another tax id than the assignor's is refused, unless the component reads the assignor from
    // the file.
    void ChecarInscricaoDoRetorno(const QString& AInscricao) const;
    // The date and number of a return file: read from a CNAB 240 file header once the bank is checked,
    // taken by the component (the date when the file gives one) once the account is.
    struct ArquivoRetorno {
        QDate data;
        int numero = 0;
    };
    ArquivoRetorno LerArquivoRetorno240(const talvex::bankslip::CnabRecordReader& AHeader) const;
    void TomarArquivoDoRetorno(const ArquivoRetorno& AArquivo);

    friend class TRUVeBanco;
    friend class TRUVeBoleto;

    QString GetLocalPagamento() override;
    // The place of payment of a bank that prints one text of its own, as its constructor sets it; empty:
    // the generic one.
    QString fpLocalPagamento;
    QString CalcularDigitoCodigoBarras(const QString& CodigoBarras) override;
    // The title's face value in cents as the barcode's ten-digit value field holds it; a value above
    // 99.999.999,99 or below zero is refused.
    static qint64 CentavosCodigoBarras(TRUVeTitulo* ATitulo);
    // The 44 digits of a barcode from the 25 positions the bank writes after the value (its free field, not
    // checked here): the bank, currency 9, the title's due factor and value before them, the general check
    // digit put in at position 5.
    QString CodigoBarrasComCampoLivre(TRUVeTitulo* ATitulo, qint64 ACentavos, const QString& ACampoLivre);
    // The free field of the banks that lay it out by the assignor's operation: the branch in four digits,
    // the wallet given in three, the operation in seven, the title's number in ten and its check digit.
    QString CampoLivreOperacao(TRUVeTitulo* ATitulo, const QString& ACarteira);
    QString CalcularFatorVencimento(const QDate& DataVencimento) override;
    QString FormatarValorMoraJuros(int Width, TRUVeTitulo* ATitulo) override;
    QString MontarCampoCalculoDigito(TRUVeTitulo* RUVeTitulo) override;
    QString FormatarDigitoFinal() override;
    // The check digit a bank writes where the modulus leaves 1, the digit that would be 10 ("P", "0"...);
    // none: the engine's digit.
    const char* fpDigitoRestoUm = nullptr;
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    void DefineNossoNumeroRemessa(QString& NossoNumero, QString& Digito, TRUVeTitulo* ATitulo) override;
    QString MontaInstrucoesCNAB400(TRUVeTitulo* ATitulo, int nRegistro) override;
    // The standard instructions record in the bank's table (the title's messages after the first, without
    // accents, its wallet, branch, account and number), numbered ASequencial, after ARegistros; none for a
    // title with fewer than two messages.
    void RegistroInstrucoes400(TRUVeTitulo* ATitulo, int ASequencial,
                               const talvex::bankslip::CnabRecordLayout& ALayout,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros);
    // The standard message record of a title in the bank's table: its message lines after the first, the
    // wallet, branch, account and number; none for a title with fewer than two lines.
    std::optional<talvex::bankslip::CnabRecordWriter>
    Mensagem400(const talvex::bankslip::CnabRecordLayout& ALayout, TRUVeTitulo* ATitulo, int ASequencial);
    QString DefineEspecieDoc(TRUVeTitulo* ATitulo) override;
    const talvex::bankslip::TabelaEspecies* fpEspecies240 = nullptr;
    const talvex::bankslip::TabelaEspecies* fpEspecies400 = nullptr;
    QString DefineTipoInscricaoSacado(TRUVeTitulo* ATitulo) override;
    QString DefineTipoInscricaoAvalista(TRUVeTitulo* ATitulo) override;
    QString DefineCarteiraEnvio(TRUVeTitulo* ATitulo) override;
    QString DefineInstrucoesProtestoBaixa(TRUVeTitulo* ATitulo) override;
    QString DefineCaracteristicaTitulo(TRUVeTitulo* ATitulo) override;
    QString DefineCodigoNegativacao(TRUVeTitulo* ATitulo) override;
    QString DefineTipoDiasProtesto(TRUVeTitulo* ATitulo) override;
    QString DefineAceite(TRUVeTitulo* ATitulo) override;
    QString DefineCodigoMoraJuros(TRUVeTitulo* ATitulo) override;
    QString DefineDataMoraJuros(TRUVeTitulo* ATitulo, const QString& AFormat) override;
    QString DefineCodigoDesconto(TRUVeTitulo* ATitulo) override;
    QString DefineDataDesconto(TRUVeTitulo* ATitulo, const QString& AFormat) override;
    QString DefineCodigoMulta(TRUVeTitulo* ATitulo) override;
    QString DefineDataMulta(TRUVeTitulo* ATitulo, const QString& AFormat) override;
    QString DefineNossoNumeroRetorno(const QString& ALinha) override;
    int DefineTamanhoContaRetorno() override;
    int DefineTamanhoAgenciaRetorno() override;
    int DefinePosicaoNossoNumeroRetorno() override;
    int DefineTamanhoNossoNumeroRetorno() override;
    int DefinePosicaoCarteiraRetorno() override;
    // Where the generic readers find the nosso número and the wallet in a return line, by layout.
    struct PosicaoRetorno {
        int c240;
        int c400;
    };
    PosicaoRetorno fpPosicaoNossoNumeroRetorno{46, 71};
    PosicaoRetorno fpPosicaoCarteiraRetorno{39, 22};
    QString DefineDataOcorrenciaRetorno(const QString& ALinha) override;
    QString DefineSeuNumeroRetorno(const QString& ALinha) override;
    QString DefinerCnpjCPFRetorno240(const QString& ALinha) override;
    QString DefineNumeroDocumentoRetorno(const QString& ALinha) override;
    int DefinePosicaoAgenciaRetorno() override;
    int DefinePosicaoAgenciaDigitoRetorno() override;
    int DefinePosicaoContaRetorno() override;
    int DefinePosicaoContaDigitoRetorno() override;
    void DefineRejeicaoComplementoRetorno(const QString& ALinha, TRUVeTitulo* ATitulo) override;
    void DefineCanalLiquidacaoRetorno240(const QString& ALinha, TRUVeTitulo* ATitulo) override;
    void LerRetorno400Transacao4(TRUVeTitulo* ATitulo, const QString& ALinha) override;
    void LerRetornoOutroSegmento240(TRUVeTitulo* ATitulo, QChar ASegmento, const QString& ALinha,
                                    int ANumeroLinha) override;
    void LerHeaderRetorno240(const QStringList& ARetorno) override;
    void LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT) override;
    void LerSegmentoURetorno240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AU) override;
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    void LerOutroRegistroRetorno400(TRUVeTitulo* ATitulo, const QString& ALinha, int ANumeroLinha) override;
    QString DefineTipoInscricaoCedente() override;
    QString DefineResponsavelEmissao() override;
    QString DefineConvenio(int Width) override;
    QString DefineAgenciaDigito() override;
    QString DefineContaDigito() override;
    QString DefineDigitoAgenciaConta() override;
    QString DefineReservadoHeader240() override;
    QString DefineCodigoCedenteHeader240() override;
    QString DefineTipoDocumento() override;
    QString DefineAceiteImpressao(TRUVeTitulo* ATitulo) override;
    void EhObrigatorioAgencia() override;
    void EhObrigatorioAgenciaDV() override;
    void EhObrigatorioConta() override;
    void EhObrigatorioContaDV() override;
    // Whether the assignor's branch and account must carry their check digits; a bank whose records and keys
    // carry none clears them.
    bool fpAgenciaDVObrigatorio = true;
    bool fpContaDVObrigatorio = true;
    void EhObrigatorioNomeBeneficiario() override;
    void NaoPermiteFiltroWSNenhum() override;

    TRUVeBoleto* boleto() const;
    // The engine set to the bank's weights for the nosso número's check digit.
    void PrepararModuloNossoNumero();
    // The modulo-10 digit with weights 2, 1 from the right, as the three first fields of the typeable line
    // carry it; leaves the engine set so.
    QString febrabanMod10Digit(const QString& campo);
    // A return whose bank code is not this bank's is refused before anything of it is read.
    void ChecarBancoDoRetorno(qint64 ACodigoBanco) const;
    const talvex::bankslip::CnabRecordLayout& LayoutRetornoSegmentoT() const override;
    const talvex::bankslip::CnabRecordLayout& LayoutRetornoSegmentoU() const override;
    // The bank's segments T and U as its constructor sets them; none: the standard ones.
    const talvex::bankslip::CnabRecordLayout* fpRetornoSegmentoT240 = nullptr;
    const talvex::bankslip::CnabRecordLayout* fpRetornoSegmentoU240 = nullptr;
    // How the CNAB 240 reader takes a segment U into the title: the generic step (the occurrence date at
    // the line's positions), its values and dates alone (LerValoresSegmentoU), or the standard segment with
    // a blank date keeping the title's (AplicarSegmentoU240).
    enum class LeituraSegmentoU240 { Generica, Valores, Padrao };
    LeituraSegmentoU240 fpLeituraSegmentoU240 = LeituraSegmentoU240::Generica;
    // The values and dates of the standard segment U (interest, discount, abatement, IOF, paid, net, other
    // expenses and credits, occurrence and credit dates) into the title.
    static void LerValoresSegmentoU(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AU);
    // Whether a bank's motive texts come from its text or its number overload of
    // CodMotivoRejeicaoToDescricao, or (Tabela) from its motive table by the code as read, whichever of
    // those look-ups the table answers.
    enum class MotivoRetorno { Texto, Numero, Tabela };
    // The motives of a return field, two characters each, into the title: every one that is not blank (nor
    // "00", with ASemZeros) as read, with the bank's text for it by its text or its number.
    void LerMotivosRetorno(TRUVeTitulo* ATitulo, QStringView AMotivos, MotivoRetorno AMotivo,
                           bool ASemZeros = false);
    // One motive code into the title as read, blank or not, with the bank's text for it as above.
    void TomarMotivoDoRetorno(TRUVeTitulo* ATitulo, const QString& ACodigo, MotivoRetorno AMotivo);
    // Whether the bank's CNAB 400 return keeps its first motive even blank or "00" (LerMotivosRetorno).
    bool fpPrimeiroMotivo400 = false;
    // A standard segment T into a new title: numbers, wallet, due date (when given), amount, fee, the
    // occurrence with its code as read, and each of the five motives that is not blank with its text.
    void AplicarSegmentoT240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AT,
                             const QString& ANossoNumero, MotivoRetorno AMotivo);
    // A standard segment U into the title, the amount paid taken as the amount received; a date left blank
    // keeps the title's.
    static void AplicarSegmentoU240(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& AU);
    // The occurrence and due dates and the amounts of the standard CNAB 400 return detail into the title; the
    // amount paid is what the title received.
    static void LerValoresDetalhe400(TRUVeTitulo* ATitulo,
                                     const talvex::bankslip::CnabRecordReader& ADetalhe);
    // The assignor as a CNAB 400 return names it, when the component reads it from the file; a tax id the
    // validator refuses is left as it was.
    void TomarCedenteDoRetorno400(bool APessoaFisica, const QString& AInscricao, const QString& ACodigo,
                                  const QString& ANome, const QString& AAgencia,
                                  const QString& AAgenciaDigito, const QString& AConta,
                                  const QString& AContaDigito);
    // The titles (the bank's title record types) of a CNAB 400 return between its header and trailer, each
    // read through the bank's table into a new title by ALer; a line that cannot be read empties the list
    // again and its refusal goes on, so what the caller takes from the file after the titles stays as it was.
    using LeitorTitulo400 = std::function<void(
        TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& ADetalhe, const QString& ALinha)>;
    void LerTitulosRetorno400(const QStringList& ARetorno, const talvex::bankslip::CnabRecordLayout& ADetalhe,
                              const LeitorTitulo400& ALer);
    // The steps of the generic CNAB 400 reader (a bank without a detail table of its own): the header and the
    // first detail checked against the account and taken into the component, then each detail (record type 1)
    // into a new title, and its motives, with what LeituraRetorno400 keeps from title to title.
    struct LeituraRetorno400;
    void LerHeaderGenericoRetorno400(const QStringList& ARetorno);
    void LerTitulosGenericosRetorno400(const QStringList& ARetorno);
    // The title's fields; the occurrence read, on which its motives hang.
    int LerTituloGenericoRetorno400(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& ADetalhe,
                                    const QString& ALinha, LeituraRetorno400& ALeitura);
    void LerMotivosGenericosRetorno400(TRUVeTitulo* ATitulo, int AOcorrencia,
                                       const talvex::bankslip::CnabRecordReader& ADetalhe,
                                       LeituraRetorno400& ALeitura);
    // The occurrence code of a return into the title: its type from the bank's table and the code as read;
    // a code that is not a number has the type of 0 and no code. The number, when the code is one.
    std::optional<int> LerOcorrenciaRetorno(TRUVeTitulo* ATitulo, const QString& ACodigo);
    // How a return record's occurrence code is kept: as the field stands, as codigoOcorrenciaLido reads it,
    // or as the two digits of its number.
    enum class CodigoOcorrencia { ComoLido, Lido, DoisDigitos };
    // The occurrence of a return record into the title: its type from the bank's table by the field's number
    // (a field that is not one refuses the line), and its code. The number.
    int TomarOcorrenciaDoRetorno(TRUVeTitulo* ATitulo, const talvex::bankslip::CnabRecordReader& ARegistro,
                                 CodigoOcorrencia AComo = CodigoOcorrencia::ComoLido,
                                 const char* ACampo = "ocorrencia");
    // The settlement a CNAB 400 return on Banco do Brasil's layout codes as its occurrence (05 to 08, 15 and
    // 46) into the title: the code given, with the occurrence's text.
    void TomarLiquidacaoDoRetorno400(TRUVeTitulo* ATitulo, int AOcorrencia, const QString& ACodigo);
    // The title's characteristic as a return codes it: 1 simple, 2 linked, 3 pledged, 4 discounted and, up
    // to AAte, 5 vendor; another code keeps the title's.
    static void TomarCaracteristicaDoRetorno(TRUVeTitulo* ATitulo, int ACodigo, int AAte = 5);
    // A return whose header names another bank, refused by the file's name and the bank's.
    [[noreturn]] void RecusarRetornoDeOutroBanco() const;
    // The header (line 0) of a return file through the bank's table, once its bank code is checked: refused
    // as ChecarBancoDoRetorno does, or (PeloArquivo) by the file's name when it is not ANumero (0: the
    // bank's own number).
    enum class RecusaBanco { PelaConta, PeloArquivo };
    talvex::bankslip::CnabRecordReader HeaderDoRetorno(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                       const QStringList& ARetorno,
                                                       RecusaBanco ARecusa = RecusaBanco::PelaConta,
                                                       int ANumero = 0) const;
    [[noreturn]] void RecusarLayoutRetorno(const QString& AMotivo) const override;
    // A CNAB 240 remittance of a bank that writes none (fpRecusaRemessa240 set), refused with that text as a
    // return layout it does not send is: every record of the file, the headers first.
    void ChecarRemessa240() const;
    // The same for a CNAB 400 remittance of a bank that writes none (fpRecusaRemessa400 set): every record.
    void ChecarRemessa400() const;

    // The standard segments P, Q and R of a title in the bank's table (its changes to the standard ones),
    // filled from the title, the assignor and the hooks: every standard field the table keeps as a value is
    // set, one the bank dropped or made a constant, blanks or zeros is left to the table. The bank then sets
    // over them what it fills otherwise.
    talvex::bankslip::CnabRecordWriter SegmentoP240(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                    TRUVeTitulo* ATitulo, const QString& AMovimento,
                                                    int ASequencial);
    talvex::bankslip::CnabRecordWriter SegmentoQ240(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                    TRUVeTitulo* ATitulo, const QString& AMovimento,
                                                    int ASequencial);
    talvex::bankslip::CnabRecordWriter SegmentoR240(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                    TRUVeTitulo* ATitulo, const QString& AMovimento,
                                                    int ASequencial);
    // Whether the bank's table keeps the standard field as one the writer fills: a field it dropped, or
    // made a constant, blanks or zeros, is the table's.
    static bool CampoPreenchido(const talvex::bankslip::CnabRecordLayout& ALayout, const char* AId);
    // The standard segment S of a title: bank, sequence and movement, and the text laid over the table's
    // message fields in their order, each taking as many characters as it holds.
    talvex::bankslip::CnabRecordWriter SegmentoS240(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                    const QString& AMovimento, int ASequencial,
                                                    QStringView ATexto);
    // A segment Y of invoices in the bank's table (cnab240::segmentoYNotas or its changes): sequence and
    // movement, the title's first two invoices, the second's key zeros where it has only one.
    talvex::bankslip::CnabRecordWriter SegmentoYNotas240(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                         TRUVeTitulo* ATitulo, const QString& AMovimento,
                                                         int ASequencial);
    // The standard file and batch headers of a remittance in the bank's table, filled from the assignor, the
    // bank and the given time as the P, Q and R fillers are: bank, the single batch's number, operation and
    // service, the assignor's kind and tax id, agreement, branch and account with their digits, names, date
    // and time, the file's number and the layout versions.
    talvex::bankslip::CnabRecordWriter HeaderArquivo240(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                        int ANumeroRemessa, const QDateTime& AAgora);
    talvex::bankslip::CnabRecordWriter HeaderLote240(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                     int ANumeroRemessa, const QDateTime& AAgora);
    // The generic batch and file trailers after the header's records and the titles' (as the text trailer
    // writes them), straight into the file.
    void GerarTrailler240Generico(talvex::bankslip::RemittanceFile& ARemessa,
                                  const std::vector<int>& AInicioTitulos);
    // The standard batch and file trailers: the records of the batch and of the file as given, the titles
    // and their face values as the detail writers counted them (in the single-wallet totals).
    talvex::bankslip::CnabRecordWriter TrailerLote240(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                      int ARegistrosLote);
    talvex::bankslip::CnabRecordWriter TrailerArquivo240(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                         int ARegistrosArquivo);
    // The standard CNAB 400 header of a remittance in the bank's table: the assignor's code and name, the
    // bank's number and name, the file's date, the movement parameter and the file's number.
    talvex::bankslip::CnabRecordWriter Header400(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                 int ANumeroRemessa, const QDate& AData);
    // The date a CNAB 400 header carries: the file's date when given, today otherwise.
    QDate DataGravacao400() const;
    // The standard CNAB 400 detail of a title in the bank's table, filled from the assignor, the title and
    // the hooks as the 240 segments are: the assignor's kind and tax id, the company's use, wallet,
    // occurrence, document number, due date, value, kind, acceptance, issue date, interest, discount, IOF,
    // abatement, the payer's kind, tax id, name, address, district, postal code, city and state, and the
    // record's sequence. The bank then sets over them what it fills otherwise.
    talvex::bankslip::CnabRecordWriter Detalhe400(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                  TRUVeTitulo* ATitulo, int ASequencial);
    // The standard CNAB 400 trailer: the record's sequence.
    talvex::bankslip::CnabRecordWriter Trailer400(const talvex::bankslip::CnabRecordLayout& ALayout,
                                                  int ASequencial);
    // The bank's CNAB 400 remittance tables. A bank that gives them is written by the standard path: the
    // header (every file counts from zero and keeps its number), each title's detail numbered in the file and
    // counted with its face value once all its records are filled, its following records, and the trailer;
    // each record is filled by the standard fillers, then by the bank's hook below.
    const Tabelas400* LayoutsRemessa400() const override { return fpTabelas400; }
    // The tables as the bank's constructor sets them; none by default.
    const Tabelas400* fpTabelas400 = nullptr;
    void CompletarHeader400(talvex::bankslip::CnabRecordWriter&) override {}
    void CompletarDetalhe400(TRUVeTitulo*, talvex::bankslip::CnabRecordWriter&) override {}
    void RegistrosSeguintes400(TRUVeTitulo*, int /*ASequencial*/,
                               std::vector<talvex::bankslip::CnabRecordWriter>& /*ARegistros*/) override {}
    void CompletarTrailer400(talvex::bankslip::CnabRecordWriter&) override {}
    QString ApendiceDetalhe400(TRUVeTitulo*) override { return QString(); }
    const talvex::bankslip::CnabRecordLayout& DetalheRemessa400(TRUVeTitulo*,
                                                                const Tabelas400& ATabelas) override {
        return *ATabelas.detalhe;
    }
    // The file's number, titles and their face values as the standard path counted them.
    int NumeroRemessa400 = 0;
    int QtdRegs400 = 0;
    Currency VlrRegs400;
    // The bank's CNAB 240 remittance tables. A bank that gives them is written by the standard path, in the
    // file's bytes: both headers (every file counts from zero), the title's segments numbered in the batch
    // and counted with its face value once all are filled, and the trailers counting them; each record is
    // filled by the standard fillers, then by the bank's hook below. None: the bank writes its own.
    const Tabelas240* LayoutsRemessa240() const override { return fpTabelas240; }
    // The tables as the bank's constructor sets them; none by default.
    const Tabelas240* fpTabelas240 = nullptr;
    void CompletarHeaders240(Registro240&, Registro240&) override {}
    void CompletarSegmentos240(TRUVeTitulo*, Registro240&, Registro240&, Registro240*) override {}
    bool ComSegmentoR240(TRUVeTitulo* ATitulo) override;
    enum class TitulosComSegmentoR240 { Todos, ComMulta, ComDescontosOuMulta };
    TitulosComSegmentoR240 fpTitulosComSegmentoR240 = TitulosComSegmentoR240::Todos;
    // Whether the title has what a segment R carries besides the fine's date: a second or third discount,
    // or a fine.
    static bool ComDescontosOuMulta240(const TRUVeTitulo* ATitulo);
    void CompletarTrailers240(Registro240&, Registro240&) override {}
    // The titles of the file and their face values by collection kind into the batch trailer's totals of
    // each kind its table keeps: ACobranca gives a title's kind in the trailer's order (0 simple, 1 bound,
    // 2 pledged, 3 discounted), or -1 for one counted nowhere.
    void TotaisPorCobranca240(Registro240& ALote, const std::function<int(TRUVeTitulo*)>& ACobranca);
    void SegmentosSeguintes240(TRUVeTitulo*, const QString& /*AMovimento*/, int /*ASequencial*/,
                               std::vector<Registro240>& /*ASegmentos*/) override {}
    bool SoSegmentoP240(TRUVeTitulo*, const QString& /*AMovimento*/) override { return false; }
    // The payer's name, district and city trimmed, and its postal code's digits as the five of "cep" and the
    // three of "sufixoCep", into a segment Q of such a table.
    static void CompletarSacadoCepComSufixo240(Registro240& AQ, TRUVeTitulo* ATitulo);
    // Only the postal code's digits, as the five of "cep" and the three of "sufixoCep".
    static void CompletarCepComSufixo240(Registro240& AQ, TRUVeTitulo* ATitulo);
    QString DefineMovimento240(TRUVeTitulo* ATitulo) override;
    // The same for the CNAB 400 detail, by the bank's 400 movement table.
    QString DefineMovimento400(TRUVeTitulo* ATitulo);
    // The movement codes the bank's files write where they are not what TipoOcorrenciaToCodRemessa answers
    // (a table the look-ups read with escreveCodigos off, or another one), by layout.
    const talvex::bankslip::TabelaOcorrenciasRemessa* fpMovimentos240 = nullptr;
    const talvex::bankslip::TabelaOcorrenciasRemessa* fpMovimentos400 = nullptr;
    QString DefineNossoNumero240(TRUVeTitulo* ATitulo) override;
    QString DefineTipoInscricaoSacado240(TRUVeTitulo* ATitulo) override;
    QString DefineEnderecoSacado240(TRUVeTitulo* ATitulo) override;
    // The parts joined by single blanks, in a text the next title's address is joined into again (its room
    // kept, unless the caller still holds the last one).
    QString JuntarEndereco240(std::initializer_list<QStringView> APartes);
    // Who issues the slip as the bank's segment P codes it, one code for each TRUVeResponEmissao in its
    // order: the beneficiary, the bank, the bank reissuing, the bank not reissuing, the bank pre-issuing
    // ("" where the bank gives none: the field goes blank, the record keeps its width).
    using CodigosEmissao240 = std::array<const char*, 5>;
    QString CodigoEmissao240(const CodigosEmissao240& ACodigos) const;
    // The codes most banks give: 22 for the beneficiary (also for a slip pre-issued for it, which they do
    // not list), 11 for the bank, 41 reissuing, 52 not reissuing.
    static constexpr CodigosEmissao240 kEmissaoCliente240{"22", "11", "41", "52", "22"};

    int fpDigito = 0;
    QString fpNome;
    int fpNumero = 0;
    TRUVeCalcDigito fpModulo;
    int fpTamanhoAgencia = 4;
    int fpTamanhoCarteira = 0;
    int fpTamanhoConta = 10;
    TRUVeBanco* fpAOwner = nullptr;
    int fpTamanhoMaximoNossoNum = 10;
    int fpTamanhoNumeroDocumento = 15;
    QStringList fpOrientacoesBanco;
    QString fpCodigosMoraAceitos;
    QString fpCodigosGeracaoAceitos;
    int fpNumeroCorrespondente = 0;
    int fpLayoutVersaoArquivo = 0;
    int fpLayoutVersaoLote = 0;
    int fpCasasDecimaisMoraJuros = 2;
    int fpModuloMultiplicadorInicial = 0;
    int fpModuloMultiplicadorFinal = 0;
    int fpModuloMultiplicadorAtual = 0;
    QString fpCodParametroMovimento;
    QString fpDensidadeGravacao;
    int FDigitosSequencialArquivoRemessa = 2;
    // The component's remittance layout before the last return file set it to the file's own, and the
    // layout that file left; a bank whose slip depends on the layout keeps to the account's.
    bool fpLayoutDeRetorno = false;
    QString fpTiposRegistroRetorno400 = QStringLiteral("1");
    // The standard's return segments: the title (T), its amounts and dates (U), and the bank's further data
    // (W, Y), which follow the title's T.
    QString fpSegmentosRetorno240 = QStringLiteral("TUWY");
    bool fpOutrosSegmentosSemU240 = false;
    // The refusal of a return layout the bank does not send; empty for one it does.
    QString fpRecusaRetorno240;
    // The refusal of a CNAB 240 remittance for a bank that writes none; empty for one that does.
    QString fpRecusaRemessa240;
    // The refusal of a CNAB 400 remittance for a bank that writes none; empty for one that does.
    QString fpRecusaRemessa400;
    // Whether the CNAB 240 reader tells a title's segments by position 14 alone, whatever the line's record
    // type, as the bank's own readers always did; the standard reads them in records of type 3 only.
    bool fpSegmentoSemTipoRegistro240 = false;
    QString fpRecusaRetorno400;
    // The detail table of the bank's own CNAB 400 return; without one the standard detail is read by the
    // generic reader.
    const talvex::bankslip::CnabRecordLayout* fpRetornoDetalhe400 = nullptr;
    // The record types (position 1) of the titles in the bank's own CNAB 400 return.
    QString fpTiposTituloRetorno400 = QStringLiteral("1");
    TRUVeLayoutRemessa fpLayoutAntesDoRetorno = TRUVeLayoutRemessa::c400;
    TRUVeLayoutRemessa fpLayoutDoRetorno = TRUVeLayoutRemessa::c400;

private:
    // The last kind of document looked up and its code: the titles of a file nearly always share one text,
    // recognised by its characters' address (the copy kept here keeps that address its own).
    QString m_especieChave;
    QString m_especieCodigo;
    TRUVeLayoutRemessa m_especieLayout = TRUVeLayoutRemessa::c400;
    // The texts of a 240 file written as text (header, then one per title), which the text trailer counts.
    QStringList m_entradasTexto240;
    // Segments P, Q and R as every title of a file starts them: the bank's table with the assignor's fields
    // (bank, batch, branch and account with their digits, document kind, who issues) written once.
    // The generic file and batch headers (a bank's tables without headers take them): the account field as
    // both carry it, made once for the two.
    QString ContaHeaderGenerico240();
    talvex::bankslip::CnabRecordWriter HeaderArquivoGenerico240(int NumeroRemessa, const QDateTime& AAgora,
                                                                const QString& conta);
    talvex::bankslip::CnabRecordWriter HeaderLoteGenerico240(int NumeroRemessa, const QDateTime& AAgora,
                                                             const QString& conta);
    // The standard path of a bank that gives its tables.
    void HeadersPadrao240(const talvex::bankslip::TabelasRemessa240& ATabelas, int ANumeroRemessa,
                          talvex::bankslip::RemittanceFile& ARemessa);
    void SegmentosPadrao240(const talvex::bankslip::TabelasRemessa240& ATabelas, TRUVeTitulo* ATitulo,
                            talvex::bankslip::RemittanceFile& ARemessa);
    void TrailersPadrao240(const talvex::bankslip::TabelasRemessa240& ATabelas,
                           talvex::bankslip::RemittanceFile& ARemessa);
    QString m_endereco240;
    struct Modelos240;
    std::shared_ptr<Modelos240> m_modelos240;
    Modelos240& modelos240();

    // Steps several banks share.
protected:
    // A code and the text (UTF-8) a bank gives it; the text of a code in the rows, empty for one they lack.
    struct CodigoTexto {
        int codigo;
        const char* texto;
    };
    static QString TextoDoCodigo(std::initializer_list<CodigoTexto> ALinhas, int ACodigo);
    // The assignor's code as the slip prints it, for a bank whose constructor gives its pattern: the
    // pattern's characters as they stand but for %A (the branch), %a (its digit), %C (the account), %c (its
    // digit) and %K (the assignor's code), each after an optional '#' (read as a whole number, no zeros on
    // the left) and width (fitted to that many characters as the records fit them). None: the forms above.
    const char* fpPadraoCodigoCedente = nullptr;
    QString CodigoCedenteDoPadrao(const char* APadrao) const;
    // The bank's identity and sizes as its constructor states them; a value left out keeps what the class
    // had (a text given empty clears it), so that a constructor states them in a call or a few.
    struct IdentidadeBanco {
        int numero = -1;
        int digito = -1;
        const char* nome = nullptr;
        int tamanhoNossoNumero = -1;
        int tamanhoAgencia = -1;
        int tamanhoConta = -1;
        int tamanhoCarteira = -1;
        int tamanhoDocumento = -1;
        int versaoArquivo = -1;
        int versaoLote = -1;
        const char* densidade = nullptr;
        int moduloInicial = -1;
        int moduloFinal = -1;
        const char* parametroMovimento = nullptr;
        const char* codigosMora = nullptr;
        int digitosSequencialRemessa = -1;
    };
    void Identificar(const IdentidadeBanco& AIdentidade);
    // The first detail (line 1) of a CNAB 400 return through the bank's table, once the file is known to
    // have ALinhas lines at least; a shorter one is refused as without a detail after its header (with
    // AIncompleto, as incomplete).
    talvex::bankslip::CnabRecordReader
    PrimeiroDetalheRetorno400(const talvex::bankslip::CnabRecordLayout& ALayout, const QStringList& ARetorno,
                              int ALinhas = 3, bool AIncompleto = false) const;
    // The first detail (line 2) of a CNAB 400 return through the bank's table, where the account and tax id
    // the header lacks are read; none in a file of header and trailer only (a day without movement), whose
    // trailer holds no account.
    std::optional<talvex::bankslip::CnabRecordReader>
    DetalheDaContaRetorno400(const talvex::bankslip::CnabRecordLayout& ALayout,
                             const QStringList& ARetorno) const;
};
