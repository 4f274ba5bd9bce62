#include "host/familia_boleto.h"

#include "bankslip/print/ruve_boleto_fc_fortes.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "components/ruve_mail.h"
#include "host/leitor_componente.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/base/text_utils.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <QRegularExpression>

namespace talvex::host {

namespace {

const QString kBoleto = QStringLiteral("Boleto");

// The account's row read strictly: a "<ordinal> - <name>" choice outside its enumeration, or a secret the
// installation key cannot open, is the reader's first error.
class LeitorConta {
public:
    LeitorConta(const TDataSet& conta, LeitorComponente& r) : m_conta(conta), m_r(r) {}

    QString operator()(const char* coluna) const {
        const TField* f = m_conta.FindField(QString::fromLatin1(coluna));
        return f ? f->AsString().trimmed() : QString();
    }
    bool logico(const char* coluna) const {
        const TField* f = m_conta.FindField(QString::fromLatin1(coluna));
        return f && f->AsBoolean();
    }
    template <typename E> E escolha(const char* coluna, int quantos, int largura = -1) const {
        static const QRegularExpression inicio(QStringLiteral("^\\s*(\\d+)"));
        const QString valor = largura < 0 ? (*this)(coluna) : (*this)(coluna).left(largura).trimmed();
        const auto m = inicio.match(valor);
        const int v = m.hasMatch() ? m.captured(1).toInt() : -1;
        if (v < 0 || v >= quantos) {
            m_r.falha(QStringLiteral("Valor inválido em %1 no cadastro da conta: \"%2\".")
                          .arg(QString::fromLatin1(coluna), valor));
            return E(0);
        }
        return E(v);
    }
    QString segredo(const char* coluna) const {
        const QString guardado = (*this)(coluna);
        if (guardado.isEmpty())
            return QString();
        try {
            return UnprotectSetting(
                guardado, TProtectBinding::Column(QStringLiteral("CADCC"), QString::fromLatin1(coluna)));
        } catch (const ERUVeException&) {
            m_r.falha(
                QStringLiteral("O valor protegido de %1 no cadastro da conta não pôde ser lido com a chave "
                               "desta instalação. Informe-o de novo no cadastro da conta.")
                    .arg(QString::fromLatin1(coluna)));
            return QString();
        }
    }

private:
    const TDataSet& m_conta;
    LeitorComponente& m_r;
};

// The wallet variation a bank takes when the account names none.
QString modalidadePadrao(const QString& banco) {
    if (banco == QLatin1String("748"))
        return QStringLiteral("1");
    if (banco == QLatin1String("756"))
        return QStringLiteral("01");
    if (banco == QLatin1String("001"))
        return QStringLiteral("19");
    if (banco == QLatin1String("033"))
        return QStringLiteral("101");
    return QString();
}

// The assignor as the bank knows it; an account without an address of its own takes the company's.
struct CedenteBoleto {
    QString logradouro, numero, bairro, cep, cidade, uf, complemento;
    QString agencia, agenciaDigito, numeroConta, contaDigito, cnpjCpf, nome;
    QString codigoCedente, convenio, modalidade, codigoCliente, codigoTransmissao, chavePix;
    TRUVeTipoCarteira tipoCarteira{};
    TRUVeResponEmissao responEmissao{};
    TRUVePIXTipoChave tipoChavePix = TRUVePIXTipoChave::tchNenhuma;
    TRUVeCaracTitulo caracTitulo = TRUVeCaracTitulo::tcSimples;
};

CedenteBoleto cedenteDaConta(const LeitorConta& conta, const TEmpresaComponentes& empresa,
                             const QString& banco) {
    CedenteBoleto c;
    if (!conta("ENDERECO").isEmpty()) {
        c.logradouro = conta("ENDERECO");
        c.bairro = conta("BAIRRO");
        c.cep = text::onlyDigits(conta("CEP"));
        c.cidade = conta("CIDADEAG");
        c.uf = conta("UF");
    } else {
        c.logradouro = (empresa.TipoLogradouro + QLatin1Char(' ') + empresa.Logradouro).trimmed();
        c.numero = empresa.Numero;
        c.bairro = empresa.Bairro;
        c.cep = text::onlyDigits(empresa.CEP);
        c.cidade = empresa.Cidade;
        c.uf = empresa.UF;
        c.complemento = empresa.Complemento;
    }
    c.agencia = conta("NUMAG");
    c.agenciaDigito = conta("AG_DIG");
    c.numeroConta = conta("NUMCC");
    c.contaDigito = conta("CC_DIG");
    c.cnpjCpf = conta("CPF");
    c.nome = conta("TITULAR");
    // Banco do Brasil calls the assignor's code its agreement.
    (banco == QLatin1String("001") ? c.convenio : c.codigoCedente) = conta("CODIGO_CEDENTE");
    c.modalidade = conta("VARIACAO").isEmpty() ? modalidadePadrao(banco) : conta("VARIACAO");
    c.codigoCliente = conta("CODIGO_CLIENTE_BANCO");
    if (banco == QLatin1String("033"))
        c.codigoTransmissao =
            conta("NUMAG") + conta("AG_DIG") + QStringLiteral("000") + conta("CODIGO_CEDENTE");
    if (banco == QLatin1String("033"))
        c.caracTitulo = TRUVeCaracTitulo::tcSimplesRapComReg;
    c.tipoCarteira = conta.escolha<TRUVeTipoCarteira>("TIPO_CARTEIRA", 3);
    c.responEmissao = conta.escolha<TRUVeResponEmissao>("RESPONSAVEL_EMISSAO", 5);
    if (!conta("TIPO_CHAVE_PIX").isEmpty() && !conta("CHAVE_PIX").isEmpty()) {
        c.tipoChavePix = conta.escolha<TRUVePIXTipoChave>("TIPO_CHAVE_PIX", 6);
        c.chavePix = conta("CHAVE_PIX");
    }
    return c;
}

// The credentials of a bank's web service.
struct ApiBoleto {
    QString clientId, clientSecret, keyUser, scope, arquivoKey, arquivoCrt, versaoDF, pathLog, nomeLog;
    bool indicadorPix = false;
    TTipoAmbienteWS ambiente = TTipoAmbienteWS::tawsHomologacao;
    TNivelLog nivelLog = TNivelLog::logNenhum;
};

ApiBoleto apiDaConta(const LeitorConta& conta) {
    ApiBoleto w;
    w.clientId = conta("CLIENT_ID");
    w.clientSecret = conta.segredo("CLIENT_SECRET");
    w.keyUser = conta.segredo("KEY_USER");
    w.scope = conta("SCOPE");
    w.indicadorPix = conta.logico("INDICADOR_PIX");
    w.arquivoKey = conta("ARQUIVO_KEY");
    w.arquivoCrt = conta("ARQUIVO_PEM_CRT");
    w.versaoDF = conta("VERSAO_DF");
    if (!conta("AMBIENTE_WS").isEmpty())
        w.ambiente = conta.escolha<TTipoAmbienteWS>("AMBIENTE_WS", 3);
    if (!conta("NIVEL_LOG_WS").isEmpty())
        w.nivelLog = conta.escolha<TNivelLog>("NIVEL_LOG_WS", 5);
    w.pathLog = conta("CAMINHO_ARQUIVO_LOG");
    w.nomeLog = conta("NOME_ARQUIVO_LOG");
    return w;
}

} // namespace

FamiliaBoleto::FamiliaBoleto()
    : RUVeBoleto1(std::make_unique<TRUVeBoleto>()),
      RUVeBoletoFCFortes1(std::make_unique<TRUVeBoletoFCFortes>()),
      RUVeMailBoleto(std::make_unique<TRUVeMail>()) {
    RUVeBoleto1->SetRUVeBoletoFC(RUVeBoletoFCFortes1.get());
    RUVeBoleto1->MAIL = RUVeMailBoleto.get();
    RUVeBoletoFCFortes1->MargemInferior = RUVeBoletoFCFortes1->MargemSuperior =
        RUVeBoletoFCFortes1->MargemEsquerda = RUVeBoletoFCFortes1->MargemDireita = 5;
}

FamiliaBoleto::~FamiliaBoleto() {
    // The component must not point at a printer or mail that is gone.
    RUVeBoleto1->SetRUVeBoletoFC(nullptr);
    RUVeBoleto1->MAIL = nullptr;
}

void FamiliaBoleto::Preparar(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos) {
    if (!contexto.ContaBancaria) {
        r.falha(QStringLiteral("Escolha a conta bancária dos boletos antes de configurá-los."));
        return;
    }
    const LeitorConta conta(*contexto.ContaBancaria, r);
    const TEmpresaComponentes& empresa = contexto.Empresa;
    const QString banco = conta("NUMBANCO");

    const auto tipoCobranca =
        conta.escolha<TRUVeTipoCobranca>("BANCO", talvex::bankslip::TipoCobrancaCount, 2);
    const QString cnab = contexto.LayoutCNAB.isEmpty() ? conta("CNAB") : contexto.LayoutCNAB;
    std::optional<TRUVeLayoutRemessa> layout;
    if (cnab == QLatin1String("240"))
        layout = TRUVeLayoutRemessa::c240;
    else if (cnab == QLatin1String("400"))
        layout = TRUVeLayoutRemessa::c400;
    else if (contexto.LayoutCNAB.isEmpty())
        layout = banco == QLatin1String("237") || banco == QLatin1String("748") ? TRUVeLayoutRemessa::c400
                                                                                : TRUVeLayoutRemessa::c240;

    const CedenteBoleto c = cedenteDaConta(conta, empresa, banco);

    // An account of a bank's web service; a file account carries none of the credentials of one chosen
    // before it.
    const bool api = !conta("CLIENT_ID").isEmpty() ||
                     (!conta("ARQUIVO_KEY").isEmpty() && !conta("ARQUIVO_PEM_CRT").isEmpty());
    const ApiBoleto w = api ? apiDaConta(conta) : ApiBoleto();
    const auto layoutImpressao = conta.escolha<TRUVeBolLayOut>("LAYOUT_IMPRESSAO_BOLETO", 11, 2);

    passos.push_back([this, tipoCobranca, layout, c, api, w, layoutImpressao] {
        TRUVeBoleto& b = *RUVeBoleto1;
        // A fresh class of the account's type every time: nothing of another account (or of an earlier web
        // service setting) survives in the layout.
        b.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobNenhum);
        b.Banco()->SetTipoCobranca(tipoCobranca);
        if (tipoCobranca == TRUVeTipoCobranca::cobBancoob)
            b.Banco()->BancoClass()->SetNome(QStringLiteral("SICOOB"));
        else if (tipoCobranca == TRUVeTipoCobranca::cobSicred)
            b.Banco()->BancoClass()->SetNome(QStringLiteral("SICRED"));
        if (layout)
            b.LayoutRemessa = *layout;

        TRUVeCedente& ced = *b.Cedente();
        ced.Logradouro = c.logradouro;
        ced.NumeroRes = c.numero;
        ced.Bairro = c.bairro;
        ced.CEP = c.cep;
        ced.Cidade = c.cidade;
        ced.UF = c.uf;
        ced.Complemento = c.complemento;
        ced.SetAgencia(c.agencia);
        ced.AgenciaDigito = c.agenciaDigito;
        ced.SetConta(c.numeroConta);
        ced.ContaDigito = c.contaDigito;
        // The kind first: the number is checked against it, and the component may come from another account.
        ced.TipoInscricao = text::onlyDigits(c.cnpjCpf).size() == 11 ? TRUVePessoaCedente::pFisica
                                                                     : TRUVePessoaCedente::pJuridica;
        ced.SetCNPJCPF(c.cnpjCpf);
        ced.CodigoCedente = c.codigoCedente;
        ced.Convenio = c.convenio;
        ced.Modalidade = c.modalidade;
        ced.bankClientCode = c.codigoCliente;
        ced.CodigoTransmissao = c.codigoTransmissao;
        ced.Nome = c.nome;
        ced.TipoCarteira = c.tipoCarteira;
        ced.CaracTitulo = c.caracTitulo;
        ced.ResponEmissao = c.responEmissao;
        ced.IdentDistribuicao = TRUVeIdentDistribuicao::tbBancoDistribui;
        ced.PIX().TipoChavePIX = c.tipoChavePix;
        ced.PIX().Chave = c.chavePix;

        TRUVeCedenteWS& ws = ced.CedenteWS();
        TRUVeWebService& web = b.Configuracoes().WebService;
        TRUVeArquivos& arq = b.Configuracoes().Arquivos;
        ws.SetClientID(w.clientId);
        ws.SetClientSecret(w.clientSecret);
        ws.SetKeyUser(w.keyUser);
        ws.SetScope(w.scope);
        ws.IndicadorPix = w.indicadorPix;
        web.ArquivoKEY = w.arquivoKey;
        web.ArquivoCRT = w.arquivoCrt;
        if (api) {
            web.VersaoDF = w.versaoDF;
            web.Ambiente = w.ambiente;
            web.TimeOut = 60000;
        }
        arq.LogNivel = w.nivelLog;
        arq.PathGravarRegistro = w.pathLog;
        arq.NomeArquivoLog = w.nomeLog;

        RUVeBoletoFCFortes1->LayOut = layoutImpressao;
    });
    const TDataSet* contaBancaria = contexto.ContaBancaria;
    passos.push_back([this, contexto, contaBancaria] { AplicarPastas(contexto, *contaBancaria); });
}

void FamiliaBoleto::AplicarPastas(const ContextoEmpresa& contexto, const TDataSet& contaBancaria) {
    const auto conta = [&contaBancaria](const char* coluna) {
        const TField* f = contaBancaria.FindField(QString::fromLatin1(coluna));
        return f ? f->AsString().trimmed() : QString();
    };
    const auto ini = [&contexto](const QString& chave) {
        return contexto.Ini ? contexto.Ini->ReadString(kBoleto, chave, QString()) : QString();
    };
    // The account's own, else the settings of this company and account.
    const QString sufixo = contexto.Empresa.CNPJ + QLatin1Char('_') + conta("NUMCC");
    DirLogo = conta("DIR_LOGO").isEmpty() ? ini(QStringLiteral("CaminhoLogoCor")) : conta("DIR_LOGO");
    if (!DirLogo.isEmpty())
        RUVeBoletoFCFortes1->SetDirLogo(DirLogo);
    RUVeBoleto1->DirArqRemessa =
        conta("DIR_REM").isEmpty() ? ini(QStringLiteral("CaminhoRem_") + sufixo) : conta("DIR_REM");
    RUVeBoleto1->DirArqRetorno =
        conta("DIR_RET").isEmpty() ? ini(QStringLiteral("CaminhoRet_") + sufixo) : conta("DIR_RET");
}

void ConfigurarBoleto(FamiliaBoleto& familia, const ContextoEmpresa& contexto, const TDataSet& conta,
                      const QString& cnab) {
    ContextoEmpresa daConta = contexto;
    daConta.ContaBancaria = &conta;
    daConta.LayoutCNAB = cnab;
    ConfigurarFamilia(familia, daConta);
}

} // namespace talvex::host
