<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
  <context>
    <name>LineOffPage</name>
    <message>
      <source>Disconnected from the server(%1), automatic reconnect after %2 seconds.</source>
      <translation>与服务器断开连接(%1)，%2秒后自动重连。</translation>
    </message>
    <message>
      <source>Disconnected from the server.</source>
      <translation>与服务器断开连接。</translation>
    </message>
    <message>
      <source>Reconnecting the server...</source>
      <translation>正在重新连接服务器...</translation>
    </message>
  </context>
  <context>
    <name>Login</name>
    <message>
      <source>Run %1 application failed!</source>
      <translation>运行%1程序失败！</translation>
    </message>
    <message>
      <source>User name or password can not be empty!</source>
      <translation>用户名或密码不能为空！</translation>
    </message>
    <message>
      <source>Your account login at another place,You forced offline.
relogin?</source>
      <translation>您的账号在别处登录，您被迫下线。
重新登录吗？</translation>
    </message>
    <message>
      <source>autologin</source>
      <translation>自动登录</translation>
    </message>
    <message>
      <source>cancel</source>
      <translation>取消</translation>
    </message>
    <message>
      <source>error</source>
      <translation>错误</translation>
    </message>
    <message>
      <source>forgetpassword</source>
      <translation>忘记密码</translation>
    </message>
    <message>
      <source>login</source>
      <translation>登录</translation>
    </message>
    <message>
      <source>login failed!(%1)</source>
      <translation>登录失败！(%1)</translation>
    </message>
    <message>
      <source>logining...</source>
      <translation>正在登录...</translation>
    </message>
    <message>
      <source>registration</source>
      <translation>注册</translation>
    </message>
    <message>
      <source>savepassword</source>
      <translation>记住密码</translation>
    </message>
    <message>
      <source>tooltip</source>
      <translation>提示</translation>
    </message>
    <message>
      <source>warning</source>
      <translation>警告</translation>
    </message>
  </context>
  <context>
    <name>LoginMgr</name>
    <message>
      <source>update failed!</source>
      <translation>升级失败！</translation>
    </message>
    <message>
      <source>warning</source>
      <translation>警告</translation>
    </message>
  </context>
  <context>
    <name>NBMsgBox</name>
    <message>
      <source>Cancel</source>
      <translation>取消</translation>
    </message>
    <message>
      <source>Close</source>
      <translation>关闭</translation>
    </message>
    <message>
      <source>No</source>
      <translation>否</translation>
    </message>
    <message>
      <source>Ok</source>
      <translation>确定</translation>
    </message>
    <message>
      <source>Yes</source>
      <translation>是</translation>
    </message>
  </context>
  <context>
    <name>PopupInfoDlg</name>
    <message>
      <source>Next</source>
      <translation>下一条</translation>
    </message>
    <message>
      <source>No longer show in this xxx</source>
      <translation>本次xxx中不再显示</translation>
    </message>
    <message>
      <source>No longer show next time</source>
      <translation>下次不再显示</translation>
    </message>
  </context>
  <context>
    <name>QObject</name>
    <message>
      <source>%1 password is incorrect</source>
      <translation>%1密码不正确</translation>
    </message>
    <message>
      <source>Assistant</source>
      <translation>助理</translation>
    </message>
    <message>
      <source>Company</source>
      <translation>企业</translation>
    </message>
    <message>
      <source>Company Member</source>
      <translation>企业成员</translation>
    </message>
    <message>
      <source>Copy this link and send to others who you want to invite by other tools(such as MSN).</source>
      <translation>复制此链接，通过其他工具（如MSN）发送给您要邀请的人。</translation>
    </message>
    <message>
      <source>Current in the interfacial synchronous mode, you can not switch to other interface!</source>
      <translation>当前处于界面同步模式，不能切换到其他界面！</translation>
    </message>
    <message>
      <source>Detected that there are many people open mic in your local area network,if your distance with others is close, could affect the %1 speech effect, suggest the same time open only a microphone or to press F2 to talk mode.</source>
      <translation>检测到您的局域网内有多人打开了麦克风，如果您与他人距离较近，可能影响%1的发言效果，建议同一时间只打开一个麦克风或按F2切换到对讲模式。</translation>
    </message>
    <message>
      <source>Did you forget to press F2?</source>
      <translation>您是否忘记按F2了？</translation>
    </message>
    <message>
      <source>Did you forget to turn on the microphone?</source>
      <translation>您是否忘记打开麦克风了？</translation>
    </message>
    <message>
      <source>Enterprise has insufficient account balance, The phone has been hung up!</source>
      <translation>企业账户余额不足，电话已挂断！</translation>
    </message>
    <message>
      <source>Enterprise has insufficient account balance, someone entered the %1 failed!</source>
      <translation>企业账户余额不足，有人进入%1失败！</translation>
    </message>
    <message>
      <source>Experience meeting doesn't support this,suggest:
1, please go to customer service room.
2, You can dial the meeting access number to join the meeting.
3, start a conference after cell phone number registration.</source>
      <translation>体验会议不支持此功能，建议：
1、请前往客服房间。
2、您可以拨打会议接入号码加入会议。
3、使用手机号注册后发起会议。</translation>
    </message>
    <message>
      <source>For the computer attendees, please use the attendees "switch to the telephone" function, so that you can avoid the computer and mobile phone sound mutual interference and noise.</source>
      <translation>对于电脑参会者，请使用参会者的"切换到电话"功能，以免电脑和手机声音相互干扰产生噪音。</translation>
    </message>
    <message>
      <source>Full screen demonstration effect will be better!</source>
      <translation>全屏演示效果更好！</translation>
    </message>
    <message>
      <source>General Attendee</source>
      <translation>普通参会者</translation>
    </message>
    <message>
      <source>Here to view the current %1 interfacial state!</source>
      <translation>在这里查看当前%1的界面状态！</translation>
    </message>
    <message>
      <source>Here you can adjust the display scale to 100%, so that to get original flavor display effect!</source>
      <translation>在这里可以把显示比例调整为100%，以获得原汁原味的显示效果！</translation>
    </message>
    <message>
      <source>Here you can invite more people to participate in the %1!</source>
      <translation>在这里可以邀请更多人参加%1！</translation>
    </message>
    <message>
      <source>Host</source>
      <translation>主持人</translation>
    </message>
    <message>
      <source>If all attendees use phones, you can use our telephone conferencing soft, which is more convenient.</source>
      <translation>如果所有参会者都使用电话，您可以使用我们的电话会议软件，更加方便。</translation>
    </message>
    <message>
      <source>If your network is not smooth or you need to move, you can switch the voice to phone!</source>
      <translation>如果您的网络不流畅或需要移动，可以把语音切换到电话！</translation>
    </message>
    <message>
      <source>In Meeting</source>
      <translation>会议中</translation>
    </message>
    <message>
      <source>Join Meeting</source>
      <translation>加入会议</translation>
    </message>
    <message>
      <source>Join by Meeting URL</source>
      <translation>通过会议链接加入</translation>
    </message>
    <message>
      <source>Live</source>
      <translation>直播</translation>
    </message>
    <message>
      <source>Meeting Agenda</source>
      <translation>会议议程</translation>
    </message>
    <message>
      <source>Meeting Room</source>
      <translation>会议室</translation>
    </message>
    <message>
      <source>NimbrelID</source>
      <translation>NimbrelID</translation>
    </message>
    <message>
      <source>No access to the interface</source>
      <translation>无权访问该接口</translation>
    </message>
    <message>
      <source>Participants</source>
      <translation>参加者</translation>
    </message>
    <message>
      <source>Please wear a headset to avoid echo and interference. [best environment] headphones, plug the network cable, less open Mic.</source>
      <translation>请佩戴耳机，以免产生回声和干扰。【最佳环境】耳机、插网线、少开麦克风。</translation>
    </message>
    <message>
      <source>Presenter</source>
      <translation>演示者</translation>
    </message>
    <message>
      <source>Recording will record your entire screen and %1 sound! (Stop recording video files can be played)</source>
      <translation>录制将录下您的整个屏幕和%1的声音！（停止录制后可播放视频文件）</translation>
    </message>
    <message>
      <source>Request to speak, You can click here to approve it.</source>
      <translation>有人申请发言，您可以点击这里批准。</translation>
    </message>
    <message>
      <source>Right click here, you can set the main video!</source>
      <translation>在这里点击右键，可以设置主视频！</translation>
    </message>
    <message>
      <source>Start sharing your computer screen in this %1!</source>
      <translation>在本次%1中开始共享您的电脑屏幕！</translation>
    </message>
    <message>
      <source>System detects that your computer is a laptop, we recommend that you use the headset.</source>
      <translation>系统检测到您的电脑是笔记本电脑，建议您使用耳机。</translation>
    </message>
    <message>
      <source>System detects that your network is using Wifi, recommend using a wired network which is more stable and better. [best environment] headphones, plug the network cable, less open Mic.</source>
      <translation>系统检测到您的网络正在使用WIFI，建议使用更稳定更好的有线网络。【最佳环境】耳机、插网线、少开麦克风。</translation>
    </message>
    <message>
      <source>The %1 has been locked, someone entered the %2 failed!</source>
      <translation>%1已被锁定，有人进入%2失败！</translation>
    </message>
    <message>
      <source>The current %1 only allows business users</source>
      <translation>当前%1只允许企业用户</translation>
    </message>
    <message>
      <source>There has been no detection to your voice, may be your voice equipment failure or select not right.</source>
      <translation>一直没有检测到您的声音，可能是您的语音设备故障或选择不正确。</translation>
    </message>
    <message>
      <source>There is no microphone available in your system!</source>
      <translation>您的系统中没有可用的麦克风！</translation>
    </message>
    <message>
      <source>There is not enough seats, someone entered the %1 failed!</source>
      <translation>席位不足，有人进入%1失败！</translation>
    </message>
    <message>
      <source>This account can not be used in this product</source>
      <translation>该账号不能在本产品中使用</translation>
    </message>
    <message>
      <source>Version is not correct, please download the latest version from the official website.</source>
      <translation>版本不正确，请从官方网站下载最新版本。</translation>
    </message>
    <message>
      <source>We also support the shortcut way to upload: drag file into, file copy,file paste!</source>
      <translation>我们还支持快捷上传方式：拖入文件、复制文件、粘贴文件！</translation>
    </message>
    <message>
      <source>When select erase, You can delet items by drag frame when pressing mouse left</source>
      <translation>选择擦除时，按住鼠标左键拖出框可删除其中的内容</translation>
    </message>
    <message>
      <source>You can add attendees by entering their numbers here!</source>
      <translation>您可以在这里输入号码添加参会者！</translation>
    </message>
    <message>
      <source>You can adjust the display mode!</source>
      <translation>您可以调整显示模式！</translation>
    </message>
    <message>
      <source>You can also select a whisper objects in this!</source>
      <translation>您也可以在这里选择私聊对象！</translation>
    </message>
    <message>
      <source>You can change interfacial mode, to make other's interfacial follow with %1 or not!</source>
      <translation>您可以切换界面模式，让其他人的界面是否跟随%1！</translation>
    </message>
    <message>
      <source>You can click here to call the %1 and start the %2!</source>
      <translation>您可以点击这里呼叫%1并开始%2！</translation>
    </message>
    <message>
      <source>You can click here to close or open the camera!</source>
      <translation>您可以点击这里关闭或打开摄像头！</translation>
    </message>
    <message>
      <source>You can click here to close or open the microphone!</source>
      <translation>您可以点击这里关闭或打开麦克风！</translation>
    </message>
    <message>
      <source>You can click here to set background music!</source>
      <translation>您可以点击这里设置背景音乐！</translation>
    </message>
    <message>
      <source>You can click here to set question type!</source>
      <translation>您可以点击这里设置问题类型！</translation>
    </message>
    <message>
      <source>You can click here to switch system style!</source>
      <translation>您可以点击这里切换系统风格！</translation>
    </message>
    <message>
      <source>You can find the recording download link in the %1 information of web %2 list.</source>
      <translation>您可以在网页%2列表的%1信息中找到录制文件的下载链接。</translation>
    </message>
    <message>
      <source>You can turn off the "Play the entrance and exit prompt tone" in the "Advanced options".</source>
      <translation>您可以在"高级选项"中关闭"播放进出提示音"。</translation>
    </message>
    <message>
      <source>You have been out of sync with the %1, you can click here to keep synchronization!</source>
      <translation>您已与%1不同步，可以点击这里保持同步！</translation>
    </message>
    <message>
      <source>You have got the remote screen control permissions</source>
      <translation>您已获得远程屏幕控制权限</translation>
    </message>
    <message>
      <source>You have lost the remote screen control permissions</source>
      <translation>您已失去远程屏幕控制权限</translation>
    </message>
    <message>
      <source>You role have been changed</source>
      <translation>您的角色已改变</translation>
    </message>
    <message>
      <source>Your %1 attendance is too many, to avoid affect %2 speech, has closed enter, exit prompt tone, if necessary you can also manually opened</source>
      <translation>您的%1参会人数过多，为避免影响%2发言，已关闭进出提示音，如有需要也可以手动打开</translation>
    </message>
    <message>
      <source>Your bandwidth is not enough to support both voice and video, suggest to close the video!</source>
      <translation>您的带宽不足以同时支持语音和视频，建议关闭视频！</translation>
    </message>
    <message>
      <source>Your camera has been closed!</source>
      <translation>您的摄像头已被关闭！</translation>
    </message>
    <message>
      <source>Your microphone has been closed!</source>
      <translation>您的麦克风已被关闭！</translation>
    </message>
    <message>
      <source>Your microphone has been opened!</source>
      <translation>您的麦克风已被打开！</translation>
    </message>
    <message>
      <source>Your network is very bad, if it affect the voice quality, you can switch to telephone!</source>
      <translation>您的网络很差，如果影响语音质量，可以切换到电话！</translation>
    </message>
    <message>
      <source>Your request open video was send</source>
      <translation>您的开启视频请求已发送</translation>
    </message>
    <message>
      <source>Your requests to speak has been refused</source>
      <translation>您的发言申请已被拒绝</translation>
    </message>
    <message>
      <source>Your requests to speak has not yet been approved!</source>
      <translation>您的发言申请尚未被批准！</translation>
    </message>
    <message>
      <source>abnormal message data</source>
      <translation>消息数据异常</translation>
    </message>
    <message>
      <source>account not exist</source>
      <translation>账号不存在</translation>
    </message>
    <message>
      <source>account password is incorrect</source>
      <translation>账号密码不正确</translation>
    </message>
    <message>
      <source>agents incorrect</source>
      <translation>代理不正确</translation>
    </message>
    <message>
      <source>call information could not be found.</source>
      <translation>找不到呼叫信息。</translation>
    </message>
    <message>
      <source>continuous try join %1 failed</source>
      <translation>连续尝试加入%1失败</translation>
    </message>
    <message>
      <source>create %1 failed</source>
      <translation>创建%1失败</translation>
    </message>
    <message>
      <source>except calling out, you can also call the dial-in number and enter the password to join the %1!</source>
      <translation>除了呼出，您还可以拨打接入号码并输入密码加入%1！</translation>
    </message>
    <message>
      <source>invitation no answer</source>
      <translation>邀请无应答</translation>
    </message>
    <message>
      <source>network communication error</source>
      <translation>网络通信错误</translation>
    </message>
    <message>
      <source>no permission to create %1</source>
      <translation>没有创建%1的权限</translation>
    </message>
    <message>
      <source>no top-off companies can not create persistent %1</source>
      <translation>非充值企业不能创建长期%1</translation>
    </message>
    <message>
      <source>no used</source>
      <translation>未使用</translation>
    </message>
    <message>
      <source>parameter error</source>
      <translation>参数错误</translation>
    </message>
    <message>
      <source>password error</source>
      <translation>密码错误</translation>
    </message>
    <message>
      <source>rsp data error</source>
      <translation>应答数据错误</translation>
    </message>
    <message>
      <source>start %1 failed</source>
      <translation>开始%1失败</translation>
    </message>
    <message>
      <source>the %1 did not start</source>
      <translation>%1尚未开始</translation>
    </message>
    <message>
      <source>the %1 ended</source>
      <translation>%1已结束</translation>
    </message>
    <message>
      <source>the %1 has ended or id error</source>
      <translation>%1已结束或号码错误</translation>
    </message>
    <message>
      <source>the %1 not exist(invalid %1 id)</source>
      <translation>%1不存在（%1号码无效）</translation>
    </message>
    <message>
      <source>the %1 subject can not be empty</source>
      <translation>%1主题不能为空</translation>
    </message>
    <message>
      <source>the %1 url error</source>
      <translation>%1链接错误</translation>
    </message>
    <message>
      <source>the name of join %1 can not be empty</source>
      <translation>加入%1的名称不能为空</translation>
    </message>
    <message>
      <source>the other party has a call, please invite other users or try again later.</source>
      <translation>对方正在通话中，请邀请其他用户或稍后再试。</translation>
    </message>
    <message>
      <source>the other party is busy, please invite other users or try again later.</source>
      <translation>对方正忙，请邀请其他用户或稍后再试。</translation>
    </message>
    <message>
      <source>the user is busy</source>
      <translation>该用户正忙</translation>
    </message>
    <message>
      <source>the user is offline, please invite other users or try again later.</source>
      <translation>该用户不在线，请邀请其他用户或稍后再试。</translation>
    </message>
    <message>
      <source>the user rejects the call</source>
      <translation>该用户拒绝了呼叫</translation>
    </message>
    <message>
      <source>too many persistent %1</source>
      <translation>长期%1过多</translation>
    </message>
    <message>
      <source>undefined error(%1)</source>
      <translation>未定义的错误(%1)</translation>
    </message>
    <message>
      <source>unknown error</source>
      <translation>未知错误</translation>
    </message>
    <message>
      <source>unsupported client version</source>
      <translation>不支持的客户端版本</translation>
    </message>
    <message>
      <source>user not exist</source>
      <translation>用户不存在</translation>
    </message>
    <message>
      <source>zuruv Contacts</source>
      <translation>zuruv联系人</translation>
    </message>
  </context>
  <context>
    <name>WidgetUserInfo</name>
    <message>
      <source>TextLabel</source>
      <translation>文本</translation>
    </message>
    <message>
      <source>WidgetUserInfo</source>
      <translation>用户信息</translation>
    </message>
    <message>
      <source>busy</source>
      <translation>忙碌</translation>
    </message>
    <message>
      <source>in %1</source>
      <translation>%1中</translation>
    </message>
    <message>
      <source>offline</source>
      <translation>离线</translation>
    </message>
    <message>
      <source>online</source>
      <translation>在线</translation>
    </message>
  </context>
  <context>
    <name>lineOffPage</name>
    <message>
      <source>Disconnected from the server, automatic reconnect after %1 seconds.</source>
      <translation>与服务器断开连接，%1秒后自动重连。</translation>
    </message>
    <message>
      <source>Retry now</source>
      <translation>立即重试</translation>
    </message>
  </context>
  <context>
    <name>loginTileBar</name>
    <message>
      <source>Close</source>
      <translation>关闭</translation>
    </message>
    <message>
      <source>Minimize</source>
      <translation>最小化</translation>
    </message>
    <message>
      <source>setting</source>
      <translation>设置</translation>
    </message>
  </context>
  <context>
    <name>moderon::CSystemTrayIcon</name>
    <message>
      <source>&amp;Change user</source>
      <translation>切换用户(&amp;C)</translation>
    </message>
    <message>
      <source>&amp;Exit</source>
      <translation>退出(&amp;E)</translation>
    </message>
    <message>
      <source>Net &amp;Set</source>
      <translation>网络设置(&amp;S)</translation>
    </message>
    <message>
      <source>hide manager client</source>
      <translation>隐藏管理客户端</translation>
    </message>
    <message>
      <source>show manager client</source>
      <translation>显示管理客户端</translation>
    </message>
  </context>
  <context>
    <name>moderon::DlgAbout</name>
    <message>
      <source>About </source>
      <translation>关于 </translation>
    </message>
    <message>
      <source>Ok</source>
      <translation>确定</translation>
    </message>
    <message>
      <source>Version: </source>
      <translation>版本：</translation>
    </message>
    <message>
      <source>company</source>
      <translation>公司</translation>
    </message>
    <message>
      <source>version</source>
      <translation>版本</translation>
    </message>
  </context>
  <context>
    <name>moderon::DlgEnterLive</name>
    <message>
      <source>%1 password can not empty!</source>
      <translation>%1密码不能为空！</translation>
    </message>
    <message>
      <source>%1 password:</source>
      <translation>%1密码：</translation>
    </message>
    <message>
      <source>Assistant</source>
      <translation>助理</translation>
    </message>
    <message>
      <source>Chat management, QA management, Member management</source>
      <translation>聊天管理、问答管理、成员管理</translation>
    </message>
    <message>
      <source>Choose a way to enter live</source>
      <translation>选择进入直播的方式</translation>
    </message>
    <message>
      <source>Enter</source>
      <translation>进入</translation>
    </message>
    <message>
      <source>Host</source>
      <translation>主持人</translation>
    </message>
    <message>
      <source>I'm Assistant:</source>
      <translation>我是助理：</translation>
    </message>
    <message>
      <source>I'm host:</source>
      <translation>我是主持人：</translation>
    </message>
    <message>
      <source>Notes:</source>
      <translation>说明：</translation>
    </message>
    <message>
      <source>Tip</source>
      <translation>提示</translation>
    </message>
    <message>
      <source>Use pc client to broadcast, you can push stream after combine the camera, screen, pictures and other content.</source>
      <translation>使用电脑客户端直播，可以把摄像头、屏幕、图片等内容组合后推流。</translation>
    </message>
    <message>
      <source>please input %1 password</source>
      <translation>请输入%1密码</translation>
    </message>
  </context>
  <context>
    <name>moderon::MeetingCreate</name>
    <message>
      <source>200 words or less, you can not fill</source>
      <translation>200字以内，可不填</translation>
    </message>
    <message>
      <source>Live Name</source>
      <translation>直播名称</translation>
    </message>
    <message>
      <source>Live name can not be empty!</source>
      <translation>直播名称不能为空！</translation>
    </message>
    <message>
      <source>LiveDescrip</source>
      <translation>直播简介</translation>
    </message>
    <message>
      <source>LiveName</source>
      <translation>直播名称</translation>
    </message>
    <message>
      <source>More options,into the WEB background &gt;&gt;</source>
      <translation>更多选项，进入网页后台 &gt;&gt;</translation>
    </message>
    <message>
      <source>cancel</source>
      <translation>取消</translation>
    </message>
    <message>
      <source>create %1 failed! reson:</source>
      <translation>创建%1失败！原因：</translation>
    </message>
    <message>
      <source>error</source>
      <translation>错误</translation>
    </message>
    <message>
      <source>submit</source>
      <translation>提交</translation>
    </message>
    <message>
      <source>warning</source>
      <translation>警告</translation>
    </message>
  </context>
  <context>
    <name>moderon::MeetingInfo</name>
    <message>
      <source>Edit live info</source>
      <translation>编辑直播信息</translation>
    </message>
    <message>
      <source>Join %1</source>
      <translation>进入%1</translation>
    </message>
    <message>
      <source>creator: </source>
      <translation>创建者：</translation>
    </message>
    <message>
      <source>has ended</source>
      <translation>已结束</translation>
    </message>
    <message>
      <source>has started</source>
      <translation>已开始</translation>
    </message>
    <message>
      <source>not start</source>
      <translation>未开始</translation>
    </message>
    <message>
      <source>playback</source>
      <translation>回放</translation>
    </message>
    <message>
      <source>record</source>
      <translation>录制</translation>
    </message>
    <message>
      <source>unkown status</source>
      <translation>未知状态</translation>
    </message>
  </context>
  <context>
    <name>moderon::MeetingInfoList</name>
    <message>
      <source>Loading...</source>
      <translation>正在加载...</translation>
    </message>
    <message>
      <source>get %1 list failed:%2</source>
      <translation>获取%1列表失败：%2</translation>
    </message>
  </context>
  <context>
    <name>moderon::Moderon</name>
    <message>
      <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;create live&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
      <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;创建直播&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
      <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;refresh list&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
      <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;刷新列表&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
      <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;user manager&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
      <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;用户管理&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
      <source>About</source>
      <translation>关于</translation>
    </message>
    <message>
      <source>Add live</source>
      <translation>创建直播</translation>
    </message>
    <message>
      <source>Change user</source>
      <translation>切换用户</translation>
    </message>
    <message>
      <source>Exit</source>
      <translation>退出</translation>
    </message>
    <message>
      <source>Net Set</source>
      <translation>网络设置</translation>
    </message>
    <message>
      <source>Run %1 application failed!</source>
      <translation>运行%1程序失败！</translation>
    </message>
    <message>
      <source>Since setting changes, please login again!</source>
      <translation>设置已更改，请重新登录！</translation>
    </message>
    <message>
      <source>tooltip</source>
      <translation>提示</translation>
    </message>
    <message>
      <source>warning</source>
      <translation>警告</translation>
    </message>
  </context>
  <context>
    <name>moderon::SearchEdit</name>
    <message>
      <source>clear</source>
      <translation>清空</translation>
    </message>
    <message>
      <source>please input the title of meeting</source>
      <translation>请输入直播标题搜索</translation>
    </message>
  </context>
  <context>
    <name>moderon::Setting</name>
    <message>
      <source>Cancel</source>
      <translation>取消</translation>
    </message>
    <message>
      <source>Net Setting</source>
      <translation>网络设置</translation>
    </message>
    <message>
      <source>Ok</source>
      <translation>确定</translation>
    </message>
    <message>
      <source>TCP</source>
      <translation>TCP</translation>
    </message>
    <message>
      <source>UDP</source>
      <translation>UDP</translation>
    </message>
    <message>
      <source>account:</source>
      <translation>账号：</translation>
    </message>
    <message>
      <source>adress:</source>
      <translation>地址：</translation>
    </message>
    <message>
      <source>auto choose</source>
      <translation>自动选择</translation>
    </message>
    <message>
      <source>default server</source>
      <translation>默认服务器</translation>
    </message>
    <message>
      <source>don't use proxy</source>
      <translation>不使用代理</translation>
    </message>
    <message>
      <source>http proxy</source>
      <translation>HTTP代理</translation>
    </message>
    <message>
      <source>password:</source>
      <translation>密码：</translation>
    </message>
    <message>
      <source>port:</source>
      <translation>端口：</translation>
    </message>
    <message>
      <source>protocol type setting</source>
      <translation>协议类型设置</translation>
    </message>
    <message>
      <source>proxy settings</source>
      <translation>代理设置</translation>
    </message>
    <message>
      <source>server settings</source>
      <translation>服务器设置</translation>
    </message>
    <message>
      <source>server:</source>
      <translation>服务器：</translation>
    </message>
    <message>
      <source>test</source>
      <translation>测试</translation>
    </message>
    <message>
      <source>type:</source>
      <translation>类型：</translation>
    </message>
    <message>
      <source>use browser settings</source>
      <translation>使用浏览器设置</translation>
    </message>
  </context>
  <context>
    <name>popMenuCtrl</name>
    <message>
      <source>More...</source>
      <translation>更多...</translation>
    </message>
  </context>
  <context>
    <name>standardTitleBar</name>
    <message>
      <source>Close</source>
      <translation>关闭</translation>
    </message>
    <message>
      <source>Maximize</source>
      <translation>最大化</translation>
    </message>
    <message>
      <source>Minimize</source>
      <translation>最小化</translation>
    </message>
    <message>
      <source>Restoration</source>
      <translation>还原</translation>
    </message>
  </context>
  <context>
    <name>ui_controls::IMTexthEdit</name>
    <message>
      <source>Double click to view orginal image</source>
      <translation>双击查看原图</translation>
    </message>
    <message>
      <source>Save picture as</source>
      <translation>图片另存为</translation>
    </message>
  </context>
  <context>
    <name>ui_controls::MypicsWidget</name>
    <message>
      <source>Close</source>
      <translation>关闭</translation>
    </message>
    <message>
      <source>Copy</source>
      <translation>复制</translation>
    </message>
    <message>
      <source>Original size</source>
      <translation>原始大小</translation>
    </message>
    <message>
      <source>Save picture as</source>
      <translation>图片另存为</translation>
    </message>
  </context>
  <context>
    <name>ui_controls::PopupInfoDlg</name>
    <message>
      <source>Next(%1)</source>
      <translation>下一条(%1)</translation>
    </message>
    <message>
      <source>No longer show in this %1</source>
      <translation>本次%1中不再显示</translation>
    </message>
  </context>
  <context>
    <name>ui_controls::QFindEdit</name>
    <message>
      <source>No search results...</source>
      <translation>没有搜索结果...</translation>
    </message>
  </context>
  <context>
    <name>ui_controls::QFullScreen</name>
    <message>
      <source>
Double-click the also can switch!</source>
      <translation>
双击也可以切换！</translation>
    </message>
    <message>
      <source>Press ESC to exit full screen</source>
      <translation>按ESC退出全屏</translation>
    </message>
  </context>
</TS>
